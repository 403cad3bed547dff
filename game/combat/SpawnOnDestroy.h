#pragma once
// Leaves remains where a health holder dies: the holder's death calls Spawn.

#include <string>

#include "engine/core/Component.h"

namespace hw {

class SpawnOnDestroy : public Component {
public:
    void SetTemplate(std::string templateName) { _template = std::move(templateName); }

    // Creates the remains at the owner's position, unrotated.
    GameObject* Spawn();

private:
    std::string _template;
};

}  // namespace hw
