// The velmira program: the game in a window, or headless on a virtual clock for tests and
// tools, or a check of an asset folder.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/scene_table.h"
#include "platform/common/asset_check.h"
#include "platform/common/config_file.h"
#include "platform/common/options.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/desktop/run_desktop.h"
#include "platform/headless/run_headless.h"
#include "services/languages.h"

#ifndef VELMIRA_DEFAULT_ASSETS
#define VELMIRA_DEFAULT_ASSETS "assets"
#endif

namespace {

// The pack that goes with this program: installed, it lies in share/velmira beside the bin/
// (or, from the Debian package, games/) folder the program is in, wherever the prefix is; run
// from the build folder, it is the pack built with it.
std::string defaultAssets() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = self.parent_path().parent_path() / "share" / "velmira";
        if (std::filesystem::is_directory(installed / "gfx", ec)) return installed.string();
    }
    return VELMIRA_DEFAULT_ASSETS;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    // A parent's settings files lie beneath the command line (a headless run reads none).
    if (!loadOptions(argc, argv, systemConfigPath(), userConfigPath(), o, error, std::cerr)) {
        std::fprintf(stderr, "velmira: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (o.version) {
        std::printf("%s\n", versionText().c_str());
        return 0;
    }
    const std::string assets = o.assets.empty() ? defaultAssets() : o.assets;
    if (o.help) {
        const std::string pictures = !o.pictures.empty() ? o.pictures
                                     : o.headless        ? std::string()
                                                         : photoAlbumFolder();
        std::fputs(helpText(assets, o.data.empty() ? defaultDataDir() : o.data, pictures, systemConfigPath(),
                            userConfigPath(), Languages::ofPack(assets))
                       .c_str(),
                   stdout);
        return 0;
    }
    if (o.checkAssets) return checkAssets(o.checkDir.empty() ? assets : o.checkDir, std::cout);
    if (!o.start.empty() && !gameScenes().find(o.start)) {
        std::string known;
        for (const auto& e : gameScenes().scenes()) known += std::string(" ") + e.name;
        std::fprintf(stderr, "velmira: unknown scene %s; the scenes are:%s\n", o.start.c_str(),
                     known.c_str());
        return 2;
    }
    if (!isAssetPack(assets)) {
        std::fprintf(stderr,
                     "velmira: %s is not an asset pack (it holds none of gfx/, fonts/, sfx/); "
                     "--check-assets %s lists what one holds\n",
                     assets.c_str(), assets.c_str());
        return 2;
    }
    return o.headless ? runHeadless(o, assets) : runDesktop(o, assets);
}
