#pragma once
// The sorting layers views put their canvases on (one layer item each, ordered by z). A lifted or
// dragged card moves to OVERLAY with override sorting and back to DEFAULT when it is put down.

namespace kt {

namespace KTLayers {
inline constexpr const char* BG = "UI BG";
inline constexpr const char* BG_PARTICLES = "BG Particles";
inline constexpr const char* DEFAULT = "Default";
inline constexpr const char* UI_PARTICLES = "Base UI Particles";
inline constexpr const char* OVERLAY = "UI Overlay";
}  // namespace KTLayers

}  // namespace kt
