/*
 * Names where text sits in its rectangle along each axis.
 */
#pragma once

namespace hw {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

}  // namespace hw
