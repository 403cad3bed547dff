#pragma once
// Little texts that pop up over a point of the room and float away: "+1" over the hero for a
// coin, "+5" for a big one. They rise and fade on real time and remove themselves.
//
// Lives on the scene's canvas, made the first time something pops; a scene without a canvas
// or a camera shows nothing.

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hw {

class Text;

class FloatingPopups : public Component {
public:
    static constexpr float Lifetime = 0.9f;

    static void Pop(const Vec3& world, const std::string& text, Color color);
    int Count() const { return static_cast<int>(_popups.size()); }

protected:
    void Update() override;

private:
    struct Popup {
        Ref<Text> text;
        Vec2 anchor;
        Color color;
        float age = 0;
    };
    std::vector<Popup> _popups;
};

}  // namespace hw
