// The velmira program: the game in a window, or headless on a virtual clock for tests and
// tools, or a check of an asset folder.

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/common/asset_check.h"
#include "platform/common/options.h"
#include "platform/desktop/run_desktop.h"
#include "platform/headless/run_headless.h"
#include "scenes/common/scene_registry.h"

#ifndef VELMIRA_DEFAULT_ASSETS
#define VELMIRA_DEFAULT_ASSETS "assets"
#endif

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "velmira: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (o.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    const std::string assets = o.assets.empty() ? VELMIRA_DEFAULT_ASSETS : o.assets;
    if (o.checkAssets) return checkAssets(o.checkDir.empty() ? assets : o.checkDir, std::cout);
    if (!o.start.empty() && !findScene(o.start)) {
        std::string known;
        for (const auto& e : sceneTable()) known += std::string(" ") + e.name;
        std::fprintf(stderr, "velmira: unknown scene %s; the scenes are:%s\n", o.start.c_str(),
                     known.c_str());
        return 2;
    }
    return o.headless ? runHeadless(o, assets) : runDesktop(o, assets);
}
