#pragma once
// The rooms of the game scene: built room templates loaded by path, and how element templates author
// the parts of room code that need more than plain fields.
namespace plat {
class FieldReader;
class Object;
}  // namespace plat
class RandomSound;
class SwatchColorFader;

namespace content {

// A world sprite's swatch fader: its renderer, timing and easing, and the swatch it shows from the
// start (applied at once).
void ReadSwatchColorFader(SwatchColorFader& fader, const plat::FieldReader& r);
// An element's sound: one source per generated clip on the same object, sent to a mixer group
// (effects unless named), played at a pitch in [_pitchMin, _pitchMax].
void ReadRandomSound(RandomSound& sound, const plat::FieldReader& r);

// The catalogue's start room, built from its DEFAULT template with its centre at the origin, where the
// snake's head starts. None (with an error naming what was missing) when the catalogue or the built
// template is missing.
plat::Object* AddStartRoom();

}  // namespace content
