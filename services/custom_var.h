#pragma once
// The restaurant's state that outlives scenes: who sits where, what they ordered, which order is
// being cooked, the fruit chosen in the yogurt recipe. Nothing here is saved across launches.

#include <array>

#include "engine/sprite.h"

class CustomVar {
public:
    CustomVar() = delete;

    static int idxSelectedPelanggan;                ///< seat (0..3) of the order being cooked; −1 none
    static int idxSelectedPesanan;                  ///< dish (1..8) of that order; −1 none
    static int RequestMenu;                         ///< dish chosen by the last Cook
    static std::array<bool, 4> kursiPelanggan;      ///< seat holds a seated customer with an order
    static std::array<int, 4> idxPesananPelanggan;  ///< dish ordered on each seat; −1 none
    static int idxPelangganBerdiri;                 ///< seat of a customer still walking to it; −1 none
    static bool sudahMasukSceneRequest;             ///< the hub has opened since launch
    static int idxBuahPilihan;                      ///< fruit chosen in the yogurt recipe, 1..4
    static std::array<int, 2> isianSushi;           ///< the two fillings (kinds 1..3) rolled into the sushi

    /// Re-expresses child's design position in parent's local space (parent unscaled and
    /// unturned, anchored at its centre); adds nothing.
    static void addChildToParent(engine::Sprite* parent, engine::Sprite* child);

    /// No order is being cooked any more (served, or abandoned through the leave popup), so a
    /// later customer on the same seat who orders the same dish is not served uncooked.
    static void clearSelection();

    static void resetForLaunch();
};
