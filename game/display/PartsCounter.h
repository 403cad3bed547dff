#pragma once
// The coin counter: the text on its own object follows the saved coin total. It shows the
// stored total whenever it is enabled and every new total while it stays enabled.

#include "engine/core/Component.h"

namespace hw {

class PartsCounter : public Component {
public:
    // A runtime torn down without callbacks still takes the listener with it.
    ~PartsCounter() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int amount);

    int _listener = 0;
};

}  // namespace hw
