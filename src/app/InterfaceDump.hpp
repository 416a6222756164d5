#pragma once
// The dump's "interface": what the interface draws, in screen pixels measured from the top-left
// corner as a screenshot reads them ({"left", "top", "right", "bottom"}), so a script can check that
// nothing overlaps or leaves the screen on any window shape:
//   "screen"    [width, height] in pixels;
//   "canvases"  each drawn root canvas: name, sortingOrder, scale (pixels per canvas unit), size (in
//               canvas units);
//   "elements"  each visible text and image in draw order (bottom first): name, path (the object's
//               names from its canvas down), kind ("text" or "image"), canvas, rect (what it draws:
//               a text's drawn lines, not its whole rectangle), alpha (its most opaque part; an
//               image's sprite may still have clear corners); texts add text and fontSize;
//   "room"      the active room's box as the main camera shows it (none without a room).

void InstallInterfaceDump();
