#include "engine/core/Log.h"

int main() {
    hw::Log::Info("Hatchworks");
    return 0;
}
