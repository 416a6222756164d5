#pragma once
// Small builders the interface content shares: child objects on their parent's layer, rectangles,
// pictures and labels, and colours read from swatches.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace plat {
class Engine;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace plat

namespace content {

// The swatch's colour, or `fallback` when the swatch asset is missing.
plat::Color Swatch(const char* name, plat::Color fallback);

// A child object of `parent` on the parent's layer (so the interface camera draws it).
plat::Object& Child(plat::Object& parent, const char* name);

// Gives `o` a rectangle of `size` at `position` from its anchors.
plat::RectTransform& Rect(plat::Object& o, plat::Vec2 size, plat::Vec2 position = {});

// Fills the parent's rectangle, less `topInset` units along its top edge.
void Stretch(plat::Object& o, float topInset = 0);

// A picture of the named sprite; only pictures that are buttons catch presses.
plat::Image& Picture(plat::Object& o, const char* sprite, plat::Color color = {1, 1, 1, 1},
                     bool catchesPresses = false);

// A centred, single-line label in the current language's font that shrinks to fit and lets presses
// through to whatever lies under it.
plat::Text& Label(plat::Object& parent, const char* name, const std::string& text, int fontSize, plat::Vec2 size,
                  plat::Vec2 position = {}, bool bold = false, plat::Color color = {1, 1, 1, 1});

// A copy of the screen template `templateName` (a file under templates/screens) under `parent`, named
// `name` (the trace and input scripts know screens by name). When the template is missing, an empty
// object of that name stands in, with an error naming the template.
plat::Object& Screen(plat::Object& parent, const char* templateName, const char* name);

// Registers `name` as a code template whose copies are built from the template file `file`, so
// copies keep the name the game has always given them ("BasicToast(Clone)"). `finish`, when given,
// does what the file cannot say on each copy built from it.
void RegisterFileTemplate(plat::Engine& engine, const char* name, const char* file,
                          std::function<void(plat::Object&)> finish = nullptr);

// Lets template files colour interface pictures and texts from a swatch: an Image or Text record may
// name one ("colorSwatch": {"asset": name}), whose colour then replaces the record's "color". Once
// per process; later calls find the readers in place.
void RegisterSwatchColours();

// The press feedback every button of the game shares: a small punch of its scale and the click sound.
void AddButtonFeedback(plat::Object& button);

}  // namespace content
