// The settings' sound and music toggles and the buttons' yes and no sounds.
#include <gtest/gtest.h>

#include "SoundTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "content/UiContent.hpp"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "presentation/AudioToggleButton.hpp"
#include "presentation/ButtonSounds.hpp"
#include "presentation/MusicToggleButton.hpp"
#include "ui/ConcreteUIButton.hpp"
#include "ui/UI.hpp"
#include "ui/UISettings.hpp"

using namespace plat;
using namespace sound_test;

namespace {

// Runs the toggles and button sounds on the real engine with the UI installed over the sound
// fixture. MakeToggle builds a toggle with its image and two sprites, and CheckToggle then clicks
// it on and off, comparing the sprite, the manager's answer and the stored number after each
// click. Both work for either toggle type, as the preference key and the manager's getter are
// passed in.
class SoundButtonsTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    Ui::Install(*engine);
    content::RegisterCatalogue(plat::Engine::Current());
  }
  template <class Toggle>
  Toggle& MakeToggle() {
    ObjectRef o = engine->CreateObject("toggle");
    RectTransform::Ensure(*o);
    Image& image = o->AddComponent<Image>();
    Toggle& t = o->AddComponent<Toggle>();
    // These fields are filled in before a frame runs, because the toggle's start already picks a
    // sprite from them. The two sprites differ, so the image alone tells on from off.
    t.image = Ref<Image>(&image);
    t.onGraphic = Sprites::Get("circle");
    t.offGraphic = Sprites::Get("white");
    return t;
  }
  // A toggle over a switch that was off when the game started: it starts off and stores each click.
  template <class Toggle>
  void CheckToggle(Toggle& toggle, const char* key, bool (SoundManager::*isMuted)() const) {
    const Image& image = *toggle.image;
    Frames(1);  // the toggle's start reads the switch
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(image.sprite(), toggle.offGraphic);
    // Stops here if there is no native size, since the next line reads through it.
    ASSERT_TRUE(image.NativeSize());
    EXPECT_EQ(RectTransform::Ensure(toggle.object()).sizeDelta().x, image.NativeSize()->x) << "at native size";

    toggle.Click();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(image.sprite(), toggle.onGraphic);
    EXPECT_FALSE((SoundManager::script()->*isMuted)());
    // The store holds the mute flag, the opposite of IsOn(): on is 0, off is 1. The default of -1
    // tells a key that was never written from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0);

    toggle.Click();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(image.sprite(), toggle.offGraphic);
    EXPECT_TRUE((SoundManager::script()->*isMuted)());
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 1);
  }
};

TEST_F(SoundButtonsTest, TogglesStartFromTheStoredSwitchesAndStoreEachChange) {
  // Both switches are stored as muted before a toggle exists, since a toggle reads its switch when
  // it starts.
  PlayerPrefs::SetInt(SoundManager::MUTE_ID, 1);
  PlayerPrefs::SetInt(SoundManager::MUTE_MUSIC_ID, 1);
  {
    SCOPED_TRACE("sound");
    CheckToggle(MakeToggle<AudioToggleButton>(), SoundManager::MUTE_ID, &SoundManager::IsMuted);
    EXPECT_TRUE(SoundManager::script()->IsMusicMuted()) << "each toggle has its own switch";
  }
  {
    SCOPED_TRACE("music");
    CheckToggle(MakeToggle<MusicToggleButton>(), SoundManager::MUTE_MUSIC_ID, &SoundManager::IsMusicMuted);
  }
  EXPECT_TRUE(SoundManager::script()->IsMuted());

  // The store is changed directly, not by a click, so the new toggle can only come up on if its
  // state derives from the stored value.
  PlayerPrefs::SetInt(SoundManager::MUTE_ID, 0);
  AudioToggleButton& listening = MakeToggle<AudioToggleButton>();
  Frames(1);
  EXPECT_TRUE(listening.IsOn()) << "on while sounds are not muted";
  EXPECT_EQ(listening.image->sprite(), listening.onGraphic);
}

TEST_F(SoundButtonsTest, ClicksSoundYesOrNoFromOneChildEachMadeOnFirstUse) {
  auto settings = std::make_unique<UISettings>();
  // Only the no sound comes from the settings; the yes sound is set on the button itself further
  // down, so the two ways of supplying a template are both exercised.
  settings->defaultNoSound = content::kButtonNoSoundTemplate;
  Assets::Register(UI::kSettingsName, std::move(settings));
  UI::Reload();

  ObjectRef o = engine->CreateObject("button");
  ConcreteUIButton& button = o->AddComponent<ConcreteUIButton>();
  ButtonSounds& sounds = o->AddComponent<ButtonSounds>();
  sounds._yesSoundTemplate = engine->LoadTemplate(content::kButtonYesSoundTemplate);
  Frames(1);
  EXPECT_EQ(o->childCount(), 0u) << "nothing is made before it is needed";

  button.Click();
  ASSERT_TRUE(sounds._yesSound);
  const AudioSource* yes = sounds._yesSound->object().GetComponent<AudioSource>();
  ASSERT_TRUE(yes && yes->clip());
  EXPECT_EQ(yes->clip()->name(), "button");
  EXPECT_TRUE(yes->isPlaying());
  EXPECT_EQ(yes->outputGroup(), content::SoundGroup(content::kUiGroup));
  EXPECT_EQ(sounds._yesSound->object().parent(), o.get());
  Frames(4);
  button.Click();
  // Still one child after two clicks: the second click plays the source made by the first.
  EXPECT_EQ(o->childCount(), 1u) << "reused";
  EXPECT_FALSE(sounds._noSound);

  button.Disable();
  button.Click();  // denied: the settings' default no sound
  ASSERT_TRUE(sounds._noSound);
  const AudioSource* no = sounds._noSound->object().GetComponent<AudioSource>();
  ASSERT_TRUE(no && no->clip());
  EXPECT_EQ(no->clip()->name(), "button_no");
  EXPECT_TRUE(no->isPlaying());
  EXPECT_EQ(o->childCount(), 2u);
}

}  // namespace
