#pragma once
// The screenshot key: P saves what the screen shows as "Screens/<prefix>_yyMMdd_HHmmss.png"
// under the working folder (two screenshots in one second share the name; the second wins)
// and logs "Screen saved " with the file name. One lives for the run, in every scene.

#include <ctime>
#include <string>

#include "engine/core/Component.h"

namespace hw {

class MyScreenCapture : public Component {
public:
    std::string filenamePrefix = "screenshot";

    void CaptureScreenshot();
    // "Screens/" + prefix + "_" + the local time as yyMMdd_HHmmss + ".png".
    static std::string FileName(const std::string& prefix, const std::tm& localTime);

protected:
    void Update() override;
};

}  // namespace hw
