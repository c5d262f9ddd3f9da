/*
 * Defines the order state that scenes share as static members, so it needs no owner and no passing
 * around. The initialisers and resetForLaunch() give the same starting values, so a changed
 * default has to be changed in both.
 */
#include "services/custom_var.h"

int CustomVar::idxSelectedPelanggan = -1;
int CustomVar::idxSelectedPesanan = -1;
int CustomVar::RequestMenu = 7;
std::array<bool, 4> CustomVar::kursiPelanggan = {false, false, false, false};
std::array<int, 4> CustomVar::idxPesananPelanggan = {-1, -1, -1, -1};
int CustomVar::idxPelangganBerdiri = -1;
bool CustomVar::sudahMasukSceneRequest = false;
int CustomVar::idxBuahPilihan = 2;
std::array<int, 2> CustomVar::isianSushi = {1, 2};

void CustomVar::addChildToParent(engine::Sprite* parent, engine::Sprite* child) {
    const engine::Size s = parent->contentSize();
    // A child at (300, 200) and a 100 x 80 parent at (250, 180) give (50, 20) + (50, 40) = (100,
    // 60).
    child->setPosition(child->position() - parent->position() + engine::Vec2(s.width / 2, s.height / 2));
}

void CustomVar::clearSelection() {
    idxSelectedPelanggan = -1;
    idxSelectedPesanan = -1;
}

void CustomVar::resetForLaunch() {
    clearSelection();
    RequestMenu = 7;
    kursiPelanggan = {false, false, false, false};
    idxPesananPelanggan = {-1, -1, -1, -1};
    idxPelangganBerdiri = -1;
    sudahMasukSceneRequest = false;
    idxBuahPilihan = 2;
    isianSushi = {1, 2};
}
