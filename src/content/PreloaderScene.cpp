/*
 * Builds the opening splash: a camera, a logo with its reveal animation and chime, and a small
 * spinner below it. The animator holds the logo in its hidden clip until the reveal is triggered,
 * while QuillfenLogo gets references to the picture and the sound and the name of the scene that
 * follows. Nothing is played or timed here; that is left to the components once the scene runs.
 */
#include "content/Content.hpp"
#include "content/SoundContent.hpp"
#include "frame/Layers.hpp"
#include "frame/Preloader.hpp"
#include "frame/QuillfenLogo.hpp"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"

namespace content {

namespace {

// The logo waits hidden, then grows in and fades up when the splash fires "Reveal".
void AddRevealAnimation(plat::Object& logo) {
  using plat::AnimatedProperty;
  using plat::HermiteCurve;
  // Constant tracks pin the logo at alpha 0 and 70 % scale. The reveal clip starts from the same
  // values, so the change from one clip to the other shows no jump.
  auto hidden = std::make_shared<plat::AnimationClip>("Hidden");
  hidden->AddTrack(AnimatedProperty::ColorA, HermiteCurve::Constant(0));
  hidden->AddTrack(AnimatedProperty::LocalScaleX, HermiteCurve::Constant(0.7f));
  hidden->AddTrack(AnimatedProperty::LocalScaleY, HermiteCurve::Constant(0.7f));
  auto reveal = std::make_shared<plat::AnimationClip>("Reveal");
  reveal->AddTrack(AnimatedProperty::ColorA, HermiteCurve::Flat({{0, 0}, {0.5f, 1}}));
  // The scale overshoots before it settles: 0.7 at time 0, 1.06 at 0.35 and 1 at 0.5, the moment
  // at which alpha reaches 1 too. The X and Y keys have to stay equal or the logo distorts.
  reveal->AddTrack(AnimatedProperty::LocalScaleX, HermiteCurve::Flat({{0, 0.7f}, {0.35f, 1.06f}, {0.5f, 1}}));
  reveal->AddTrack(AnimatedProperty::LocalScaleY, HermiteCurve::Flat({{0, 0.7f}, {0.35f, 1.06f}, {0.5f, 1}}));

  plat::Animator& animator = logo.AddComponent<plat::Animator>();
  animator.AddClip(hidden);
  animator.AddClip(reveal);
  animator.SetDefaultClip("Hidden");
  // Reveal names both the clip to enter and the trigger that starts it.
  animator.AddTransition("Hidden", "Reveal", "Reveal");
}

}  // namespace

// The studio splash: the logo is revealed, chimes, fades, and hands over to the game scene.
void BuildPreloaderScene() {
  plat::ObjectRef camera = plat::CreateObject(Layers::kMainCamera);
  camera->transform().SetLocalPosition({0, 0, -10});
  plat::Camera& cam = camera->AddComponent<plat::Camera>();
  cam.SetMain(true);
  cam.SetOrthographicSize(5);
  cam.SetBackgroundColor(plat::Color::FromBytes(0x12, 0x12, 0x1C));

  plat::ObjectRef logo = plat::CreateObject("QuillfenLogo");
  plat::SpriteRenderer& image = logo->AddComponent<plat::SpriteRenderer>(plat::Sprites::Get("studio_logo"));
  // Alpha 0 matches the hidden clip, so the logo does not flash up before the animator has applied
  // that clip.
  image.SetColor(plat::Color(1, 1, 1, 0));
  AddRevealAnimation(*logo);
  plat::AudioSource& chime = logo->AddComponent<plat::AudioSource>();
  chime.SetClip(plat::AudioClip::Load("splash"));
  chime.SetOutputGroup(SoundGroup(kSfxGroup));  // the sound switch silences it too

  QuillfenLogo& splash = logo->AddComponent<QuillfenLogo>();
  splash._scene.name = kGameScene;
  splash._useLastLoadedScene = false;
  splash._autoRemove = true;
  splash._image = plat::Ref<plat::SpriteRenderer>(&image);
  splash._sound = plat::Ref<plat::AudioSource>(&chime);

  plat::ObjectRef spinner = plat::CreateObject("Preloader");
  // With a camera size of 5 as half the view height, the lower edge lies at y = -5 and the
  // spinner's centre 1.2 units above it.
  spinner->transform().SetLocalPosition({0, -3.8f, 0});
  spinner->transform().SetLocalScale({0.5f, 0.5f, 1});
  plat::SpriteRenderer& ring = spinner->AddComponent<plat::SpriteRenderer>(plat::Sprites::Get("spinner"));
  ring.SetColor(plat::Color(1, 1, 1, 0.6f));
  spinner->AddComponent<Preloader>();
}

}  // namespace content
