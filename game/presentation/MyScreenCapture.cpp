/*
 * Polls the key each frame and passes the renderer a file name stamped with the local time.
 */
#include "game/presentation/MyScreenCapture.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/platform/AppServices.h"

namespace hw {

std::string MyScreenCapture::FileName(const std::string& prefix, const std::tm& t) {
    char stamp[64];
    // The tm fields count years from 1900 and months from 0: tm_year 124 and tm_mon 2 give "2403".
    // Fixed widths make the names sort by time within a century.
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d_%02d%02d%02d", t.tm_year % 100, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return "Screens/" + prefix + "_" + stamp + ".png";
}

void MyScreenCapture::Update() {
    if (Input::GetKeyDown("P")) CaptureScreenshot();
}

void MyScreenCapture::CaptureScreenshot() {
    // The folder comes first because the picture is written into it; if it cannot be made, nothing
    // is captured.
    if (!AppServices::CreateFolder("Screens")) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = FileName(filenamePrefix, local);
    // The renderer logs why when there is no picture (a run without a window) or no file.
    if (Runtime::Current().Service<Renderer>().CaptureScreenshot(name)) Log::Info("Screen saved " + name);
}

}  // namespace hw
