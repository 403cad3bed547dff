/*
 * Works out how many pixels a layout unit covers on the current screen, and from that the screen's
 * size in units. Nothing is cached, so a resized screen takes effect at the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiRenderer.h"

namespace hw {

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight, bool fitReference) {
    // Also keeps zero out of the logarithms and out of the division in CanvasSize.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // Blending the logarithms keeps 2x wider and 2x taller screens symmetric.
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    const float blended = std::exp2(logWidth + (logHeight - logWidth) * match);
    // For 2560x1080 against 1920x1080 at match 0.5, the blend is about 1.155 and fitting lowers it
    // to 1.
    return fitReference ? std::min({blended, screen.x / reference.x, screen.y / reference.y}) : blended;
}

float Canvas::ScaleFactor() const {
    return ScaleFor(UI::ScreenSize(), ReferenceResolution, MatchWidthOrHeight, FitReference);
}

Vec2 Canvas::CanvasSize() const {
    Vec2 screen = UI::ScreenSize();
    float scale = ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    UI::Get();
    Runtime::Current().Service<UiRenderer>();
}

}  // namespace hw
