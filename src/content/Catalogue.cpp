/*
 * Binds the names used in authored data to the C++ types behind them, and gives the engine its
 * templates and scenes. RegisterCatalogue is the way in: it fills the layer names, the component
 * factories and the asset types, then the templates, and last the scene builders and one dump
 * provider. Component classes pass through the Component helper, which also records each name in a
 * set shared by the whole process. CatalogueComponentNames reads that set, and fills it first if
 * nothing has been registered yet, so the list can be had without an engine.
 */
#include "content/Catalogue.hpp"

#include <set>

#include "content/ControlSchemesContent.hpp"
#include "content/EconomyContent.hpp"
#include "content/InterfaceContent.hpp"
#include "content/LevelContent.hpp"
#include "content/PickupContent.hpp"
#include "content/RoomContent.hpp"
#include "content/RunContent.hpp"
#include "content/SoundContent.hpp"
#include "content/TailContent.hpp"
#include "economy/BasicStat.hpp"
#include "economy/ButtonCurrencyExchangePurchase.hpp"
#include "economy/ContentSet.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "economy/CountedObjectIconColor.hpp"
#include "economy/CountedObjectManager.hpp"
#include "economy/Currency.hpp"
#include "economy/CurrencyExchangePurchase.hpp"
#include "economy/CurrencyTracker.hpp"
#include "economy/CurrencyUIUpdater.hpp"
#include "economy/GiveCurrencyButton.hpp"
#include "economy/PeakStat.hpp"
#include "economy/PeakStatUIUpdater.hpp"
#include "economy/PrepareCloud.hpp"
#include "economy/PriceUI.hpp"
#include "economy/PurchaseInfoButtonGraphic.hpp"
#include "economy/PurchaseInfoPrice.hpp"
#include "economy/RepeatPurchase.hpp"
#include "economy/SinglePurchaseInfo.hpp"
#include "economy/SkinPurchase.hpp"
#include "economy/StepPurchaseInfo.hpp"
#include "frame/Camera2DPause.hpp"
#include "frame/DontDestroy.hpp"
#include "frame/Dump.hpp"
#include "frame/EntryLoader.hpp"
#include "frame/FirstSession.hpp"
#include "frame/Layers.hpp"
#include "frame/Main.hpp"
#include "frame/Manager.hpp"
#include "frame/ManagerHandler.hpp"
#include "frame/ManagerInstance.hpp"
#include "frame/PauseManager.hpp"
#include "frame/Pauseable.hpp"
#include "frame/PauseableAnimator.hpp"
#include "frame/PauseableCustom.hpp"
#include "frame/PauseableLifetime.hpp"
#include "frame/PauseableParticleSystem.hpp"
#include "frame/PauseableRigidbody.hpp"
#include "frame/PauseableSound.hpp"
#include "frame/Preloader.hpp"
#include "frame/QuillfenLogo.hpp"
#include "frame/QuillfenLogoLastLoadedScene.hpp"
#include "frame/SceneLoader.hpp"
#include "mods/CharacterMod.hpp"
#include "mods/CharacterModData.hpp"
#include "mods/CharacterModManager.hpp"
#include "mods/CharacterModPickup.hpp"
#include "mods/CharacterModsDisplay.hpp"
#include "mods/CharacterModsPlatform.hpp"
#include "mods/Crush.hpp"
#include "mods/CrushPickup.hpp"
#include "mods/CurseWorldEffectManager.hpp"
#include "mods/DevCurseKey.hpp"
#include "mods/DevModsKey.hpp"
#include "mods/DontGrowFromX.hpp"
#include "mods/GoldPickupUponEnter.hpp"
#include "mods/KeyMagnet.hpp"
#include "mods/KeyMagnetPickup.hpp"
#include "mods/LessKeys.hpp"
#include "mods/LevelModData.hpp"
#include "mods/LevelModEnabler.hpp"
#include "mods/LevelModManager.hpp"
#include "mods/LevelModSounds.hpp"
#include "mods/ModEarthShake.hpp"
#include "mods/ModHideKeys.hpp"
#include "mods/ModHideLevel.hpp"
#include "mods/ModModifySpeed.hpp"
#include "mods/ModReverseControl.hpp"
#include "mods/ModRipple.hpp"
#include "mods/ModScaryHouse.hpp"
#include "mods/ModifierToast.hpp"
#include "mods/ModifyCurseChance.hpp"
#include "mods/ModifyCurseChancePickup.hpp"
#include "mods/MoreOpenDoors.hpp"
#include "mods/PermaModifySpeed.hpp"
#include "mods/RevealEffect.hpp"
#include "mods/SplatTrail.hpp"
#include "mods/UpgradeToast.hpp"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerNames.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AdvancedSound.hpp"
#include "presentation/AudioGroupState.hpp"
#include "presentation/AudioMixerAsset.hpp"
#include "presentation/AudioToggleButton.hpp"
#include "presentation/ButtonSound.hpp"
#include "presentation/ButtonSounds.hpp"
#include "presentation/CameraShake.hpp"
#include "presentation/CameraSize.hpp"
#include "presentation/Clouds.hpp"
#include "presentation/CollisionSoundBase.hpp"
#include "presentation/CollisionSoundLoopedVolumeBasedOnAngularVel.hpp"
#include "presentation/CollisionSoundLoopedVolumeBasedVelocity.hpp"
#include "presentation/CollisionSoundWithCooldown.hpp"
#include "presentation/ColorGrading.hpp"
#include "presentation/LevelSounds.hpp"
#include "presentation/LoopedSoundBasedOnAngularVel.hpp"
#include "presentation/MusicToggleButton.hpp"
#include "presentation/OverlayAudioMixingHandler.hpp"
#include "presentation/RandomIntervalSound.hpp"
#include "presentation/RandomSound.hpp"
#include "presentation/RandomSoundWithVolumeBasedOnAngularVel.hpp"
#include "presentation/RemoveSoundSmoothlyOnSceneChange.hpp"
#include "presentation/RemoveSoundWhenDone.hpp"
#include "presentation/ScoreSound.hpp"
#include "presentation/SoundController.hpp"
#include "presentation/SoundFader.hpp"
#include "presentation/SoundManager.hpp"
#include "presentation/SoundSwitcher.hpp"
#include "presentation/WorldEffects.hpp"
#include "run/AnimateOnDead.hpp"
#include "run/ButtonCloseContinue.hpp"
#include "run/ButtonRestart.hpp"
#include "run/ButtonRestartLevel.hpp"
#include "run/ButtonResume.hpp"
#include "run/CollectibleObject.hpp"
#include "run/ContinueScreenMoveOffset.hpp"
#include "run/CurrencyToken.hpp"
#include "run/DealOrTip.hpp"
#include "run/DealsAndTipsCollection.hpp"
#include "run/DealsTipsSection.hpp"
#include "run/DoorKey.hpp"
#include "run/DuplicateGemAmount.hpp"
#include "run/EndGameHandler.hpp"
#include "run/EndGameScreen.hpp"
#include "run/EndScreenMoveOffset.hpp"
#include "run/ExplosionGem.hpp"
#include "run/GameCurrencyPickups.hpp"
#include "run/GameManager.hpp"
#include "run/GemExplosion.hpp"
#include "run/GrowToken.hpp"
#include "run/HUDElement.hpp"
#include "run/HighscoreEffect.hpp"
#include "run/HighscoreRing.hpp"
#include "run/PauseGameScreen.hpp"
#include "run/PauseKey.hpp"
#include "run/PauseScreenMoveOffset.hpp"
#include "run/PickupParticles.hpp"
#include "run/PickupUICountText.hpp"
#include "run/PickupUIIndicator.hpp"
#include "run/RingSpawner.hpp"
#include "run/ScoreCounter.hpp"
#include "run/ScoreToken.hpp"
#include "run/ScoreUI.hpp"
#include "run/ShowHide.hpp"
#include "run/SpriteFadeInAndOut.hpp"
#include "run/StateController.hpp"
#include "run/TitleCard.hpp"
#include "run/TopContextButton.hpp"
#include "run/TopUI.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/cloudprefs/CloudPlayerPrefs.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSettings.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSystemDekstop.hpp"
#include "services/web/InternetConnectionManager.hpp"
#include "snake/ArrowsControlsDesktop.hpp"
#include "snake/ControlSchemeButton.hpp"
#include "snake/ControlSchemes.hpp"
#include "snake/DevGrowKey.hpp"
#include "snake/GenericControlScheme.hpp"
#include "snake/HideIfNotInActiveSegment.hpp"
#include "snake/LevelElement.hpp"
#include "snake/MultitouchManager.hpp"
#include "snake/RotationDetection.hpp"
#include "snake/SchemeHintText.hpp"
#include "snake/SchemeSwitchKey.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeSkin.hpp"
#include "snake/SnakeStats.hpp"
#include "snake/SnakeTailLink.hpp"
#include "snake/SnakeTailManager.hpp"
#include "snake/SpeedGraphic.hpp"
#include "snake/Splat.hpp"
#include "snake/SwipeControls.hpp"
#include "snake/VirtualKeyboardControls.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/BasicToast.hpp"
#include "ui/ButtonAttentionPulse.hpp"
#include "ui/ButtonAttentionShake.hpp"
#include "ui/ButtonClickStateValidation.hpp"
#include "ui/ButtonDeniedReaction.hpp"
#include "ui/ButtonGraphicsInfo.hpp"
#include "ui/ButtonMethodCaller.hpp"
#include "ui/ButtonOnFingerDownMethodCaller.hpp"
#include "ui/ButtonOpenOverlay.hpp"
#include "ui/ButtonPunchScaleOnClick.hpp"
#include "ui/ButtonVisualIndicator.hpp"
#include "ui/CloseOverlayButton.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/ConcreteUIButton.hpp"
#include "ui/ErrorOverlay.hpp"
#include "ui/KeyboardFocus.hpp"
#include "ui/LayerSortingOrder.hpp"
#include "ui/OverlayAnimationHandler.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/OverlayScaleAnimation.hpp"
#include "ui/OverlayScaleMaskAnimation.hpp"
#include "ui/PlainOverlay.hpp"
#include "ui/SettingsOverlay.hpp"
#include "ui/SortButtonGroup.hpp"
#include "ui/SwatchColorFader.hpp"
#include "ui/ToastManager.hpp"
#include "ui/ToggleButtonMethodCaller.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIAnimationStateHandler.hpp"
#include "ui/UIColorFadeAnimation.hpp"
#include "ui/UIFadeAnimation.hpp"
#include "ui/UIOverlayAnimation.hpp"
#include "ui/UIResizeAnimation.hpp"
#include "ui/UIRotateAnimation.hpp"
#include "ui/UIScaleAnimation.hpp"
#include "ui/UISettings.hpp"
#include "ui/UIShowHideAnimation.hpp"
#include "ui/UISlideAnimation.hpp"
#include "ui/UISwatchColorApplier.hpp"
#include "ui/UISwatchColorFader.hpp"
#include "world/CameraTarget.hpp"
#include "world/DevRoomKey.hpp"
#include "world/DoorPart.hpp"
#include "world/DoorwayCues.hpp"
#include "world/DoorwayElement.hpp"
#include "world/Floor.hpp"
#include "world/FloorCounter.hpp"
#include "world/FloorCounterLight.hpp"
#include "world/GroundElement.hpp"
#include "world/GroundGraphic.hpp"
#include "world/GroundInstantiator.hpp"
#include "world/GroundShadow.hpp"
#include "world/Keys.hpp"
#include "world/Ledge.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelManagerLevelCaching.hpp"
#include "world/LevelManagerSettings.hpp"
#include "world/LevelRandomizer.hpp"
#include "world/LevelSegment.hpp"
#include "world/LevelStats.hpp"
#include "world/NotRuntimeSorting.hpp"
#include "world/PressureElement.hpp"
#include "world/PuzzleSegment.hpp"
#include "world/PylonSegment.hpp"
#include "world/ReviveGroundIndicator.hpp"
#include "world/RewardSegment.hpp"
#include "world/RoomCatalogue.hpp"
#include "world/RoomGenerator.hpp"
#include "world/RoomGeneratorSettings.hpp"
#include "world/RunTimeSorting.hpp"
#include "world/ShopSegment.hpp"
#include "world/StartLevelSegment.hpp"
#include "world/SuckToCharacter.hpp"
#include "world/UnstableWallElement.hpp"
#include "world/WallElement.hpp"
#include "world/WallSide.hpp"

namespace content {
namespace {

// The set lives inside the function, so it is built on first use and does not depend on the order
// in which static objects of different source files are initialised. Callers get a reference and
// insert through it. A set keeps one copy of a repeated name and holds the names sorted. Nothing
// here locks it, so registration must not run on two threads at once.
std::set<std::string>& Names() {
  static std::set<std::string> names;
  return names;
}

// Registers T under a name and records that name for CatalogueComponentNames. A class registered
// straight with the platform's factories would be missing from that list, so new components should
// go through here. T cannot be deduced from the arguments and has to be written out at each call.
// The compiler does not compare the string with T: a copied line with only one of the two changed
// still builds, and binds the name to the wrong class.
template <class T>
void Component(const char* name, typename plat::ComponentFactory<T>::Reader reader = {}) {
  // The name is recorded only after Register has returned, so a registration that throws leaves no
  // name behind. The reader was taken by value and is not used again, so it can be moved on.
  plat::ComponentFactories::Register<T>(name, std::move(reader));
  Names().insert(name);
}

// Fills the two particle references of a PickupParticles from its authored fields. It takes effect
// only because it is passed along with the class at the end of RegisterComponents. The strings are
// the keys looked up in the data, so renaming a C++ member leaves the data valid, while changing a
// string means changing the data with it.
void ReadPickupParticles(PickupParticles& p, const plat::FieldReader& r) {
  r.ReadRef("mainParticles", p.mainParticles);
  r.ReadRef("sparkParticles", p.sparkParticles);
}

// Every component class the game defines, by its class name. A class that reads its own authored
// fields has ReadFields; the few that need more are read here or beside their builders.
void RegisterComponents() {
  // economy
  Component<ButtonCurrencyExchangePurchase>("ButtonCurrencyExchangePurchase");
  // From here on, each line is one independent entry: the string is the key and the template
  // argument is the class. Renaming a class in C++ alone does not change its key, so data written
  // against the old name keeps its meaning; changing the string does change the key. The headings
  // only group the lines for the reader and are no part of the registered name.
  Component<CountedObjectGraphicsManager>("CountedObjectGraphicsManager");
  Component<CountedObjectIconColor>("CountedObjectIconColor");
  Component<CountedObjectManager>("CountedObjectManager");
  Component<CurrencyTracker>("CurrencyTracker");
  Component<CurrencyUIUpdater>("CurrencyUIUpdater");
  Component<PeakStatUIUpdater>("PeakStatUIUpdater");
  Component<PrepareCloud>("PrepareCloud");
  Component<PriceUI>("PriceUI");
  Component<PurchaseInfoButtonGraphic>("PurchaseInfoButtonGraphic");
  Component<PurchaseInfoPrice>("PurchaseInfoPrice");
  // frame
  Component<Camera2DPause>("Camera2DPause");
  Component<DontDestroy>("DontDestroy");
  Component<EntryLoader>("EntryLoader");
  Component<Main>("Main");
  Component<Manager>("Manager");
  Component<ManagerHandler>("ManagerHandler");
  Component<PauseManager>("PauseManager");
  // A registration covers just the class on its line. Pauseable does not bring in the longer names
  // that start with it, so a new variant needs a line of its own.
  Component<Pauseable>("Pauseable");
  Component<PauseableAnimator>("PauseableAnimator");
  Component<PauseableCustom>("PauseableCustom");
  Component<PauseableLifetime>("PauseableLifetime");
  Component<PauseableParticleSystem>("PauseableParticleSystem");
  Component<PauseableRigidbody>("PauseableRigidbody");
  Component<PauseableSound>("PauseableSound");
  Component<Preloader>("Preloader");
  Component<QuillfenLogo>("QuillfenLogo");
  Component<QuillfenLogoLastLoadedScene>("QuillfenLogoLastLoadedScene");
  Component<SceneLoader>("SceneLoader");
  // No header with this class's name is included above; its declaration arrives through one of the
  // other headers. Keep that in mind when trimming the include list.
  Component<SingletonManager>("SingletonManager");
  // mods
  Component<CharacterMod>("CharacterMod");
  Component<CharacterModManager>("CharacterModManager");
  Component<CharacterModPickup>("CharacterModPickup");
  Component<CharacterModsDisplay>("CharacterModsDisplay");
  Component<CharacterModsPlatform>("CharacterModsPlatform");
  Component<Crush>("Crush");
  Component<CrushPickup>("CrushPickup");
  // RegisterComponents takes no Edition, so this class and the others whose names start with Dev
  // are registered whatever edition is asked for. Registering a class only makes its name known;
  // it puts no object into a scene. Among the calls in RegisterCatalogue, only the startup scene's
  // builder receives the edition.
  Component<DevModsKey>("DevModsKey");
  Component<CurseWorldEffectManager>("CurseWorldEffectManager");
  Component<DevCurseKey>("DevCurseKey");
  Component<LevelModEnabler>("LevelModEnabler");
  Component<LevelModManager>("LevelModManager");
  Component<LevelModSounds>("LevelModSounds");
  Component<ModEarthShake>("ModEarthShake");
  Component<ModHideKeys>("ModHideKeys");
  Component<ModHideLevel>("ModHideLevel");
  Component<ModModifySpeed>("ModModifySpeed");
  Component<ModReverseControl>("ModReverseControl");
  Component<ModRipple>("ModRipple");
  Component<ModScaryHouse>("ModScaryHouse");
  // This class and the three after it are listed with the mods, though their headers are under
  // presentation/. The headings do not strictly follow the folders, so search for the class name
  // before adding a line that may already stand under another heading.
  Component<CameraShake>("CameraShake");
  Component<Clouds>("Clouds");
  Component<ColorGrading>("ColorGrading");
  Component<WorldEffects>("WorldEffects");
  Component<DontGrowFromX>("DontGrowFromX");
  Component<GoldPickupUponEnter>("GoldPickupUponEnter");
  Component<KeyMagnet>("KeyMagnet");
  Component<KeyMagnetPickup>("KeyMagnetPickup");
  Component<LessKeys>("LessKeys");
  Component<ModifierToast>("ModifierToast");
  Component<ModifyCurseChance>("ModifyCurseChance");
  Component<ModifyCurseChancePickup>("ModifyCurseChancePickup");
  Component<MoreOpenDoors>("MoreOpenDoors");
  Component<PermaModifySpeed>("PermaModifySpeed");
  Component<RevealEffect>("RevealEffect");
  Component<SplatTrail>("SplatTrail");
  Component<UpgradeToast>("UpgradeToast");
  // presentation
  Component<AdvancedSound>("AdvancedSound");
  Component<AudioToggleButton>("AudioToggleButton");
  Component<ButtonSound>("ButtonSound");
  Component<ButtonSounds>("ButtonSounds");
  Component<CameraSize>("CameraSize");
  Component<CollisionSoundBase>("CollisionSoundBase");
  Component<CollisionSoundLoopedVolumeBasedOnAngularVel>("CollisionSoundLoopedVolumeBasedOnAngularVel");
  Component<CollisionSoundLoopedVolumeBasedVelocity>("CollisionSoundLoopedVolumeBasedVelocity");
  Component<CollisionSoundWithCooldown>("CollisionSoundWithCooldown");
  Component<LevelSounds>("LevelSounds");
  // Listed with the sounds, while its header is under world/.
  Component<DoorwayCues>("DoorwayCues");
  Component<LoopedSoundBasedOnAngularVel>("LoopedSoundBasedOnAngularVel");
  Component<MusicToggleButton>("MusicToggleButton");
  Component<OverlayAudioMixingHandler>("OverlayAudioMixingHandler");
  Component<RandomIntervalSound>("RandomIntervalSound");
  Component<RandomSoundWithVolumeBasedOnAngularVel>("RandomSoundWithVolumeBasedOnAngularVel");
  Component<RemoveSoundSmoothlyOnSceneChange>("RemoveSoundSmoothlyOnSceneChange");
  Component<RemoveSoundWhenDone>("RemoveSoundWhenDone");
  Component<ScoreSound>("ScoreSound");
  Component<SoundController>("SoundController");
  Component<SoundFader>("SoundFader");
  Component<SoundManager>("SoundManager");
  Component<SoundSwitcher>("SoundSwitcher");
  // run
  Component<PickupUICountText>("PickupUICountText");
  Component<PickupUIIndicator>("PickupUIIndicator");
  Component<HighscoreRing>("HighscoreRing");
  Component<AnimateOnDead>("AnimateOnDead");
  Component<ButtonCloseContinue>("ButtonCloseContinue");
  Component<ButtonRestart>("ButtonRestart");
  Component<ButtonRestartLevel>("ButtonRestartLevel");
  Component<ButtonResume>("ButtonResume");
  Component<CollectibleObject>("CollectibleObject");
  Component<ContinueScreenMoveOffset>("ContinueScreenMoveOffset");
  Component<CurrencyToken>("CurrencyToken");
  Component<DealsTipsSection>("DealsTipsSection");
  Component<DoorKey>("DoorKey");
  Component<DuplicateGemAmount>("DuplicateGemAmount");
  Component<EndGameHandler>("EndGameHandler");
  Component<EndGameScreen>("EndGameScreen");
  Component<EndScreenMoveOffset>("EndScreenMoveOffset");
  Component<ExplosionGem>("ExplosionGem");
  Component<GameCurrencyPickups>("GameCurrencyPickups");
  Component<GameManager>("GameManager");
  Component<GemExplosion>("GemExplosion");
  Component<GrowToken>("GrowToken");
  Component<HUDElement>("HUDElement");
  Component<HighscoreEffect>("HighscoreEffect");
  Component<PauseGameScreen>("PauseGameScreen");
  Component<PauseKey>("PauseKey");
  Component<PauseScreenMoveOffset>("PauseScreenMoveOffset");
  // Listed with the run, while its header is under world/.
  Component<ReviveGroundIndicator>("ReviveGroundIndicator");
  Component<RingSpawner>("RingSpawner");
  Component<ScoreCounter>("ScoreCounter");
  Component<ScoreToken>("ScoreToken");
  Component<ScoreUI>("ScoreUI");
  Component<ShowHide>("ShowHide");
  Component<SpriteFadeInAndOut>("SpriteFadeInAndOut");
  Component<StateController>("StateController");
  Component<TopContextButton>("TopContextButton");
  Component<TopUI>("TopUI");
  // services
  Component<AnalyticsManager>("AnalyticsManager");
  // The namespace and the class share one name, so the type has to be written out in full. The key
  // is the bare class name without its namespaces. Keys share one flat space, so two classes of
  // the same short name in different namespaces would need different strings here.
  Component<Quillfen::CloudPlayerPrefs::CloudPlayerPrefs>("CloudPlayerPrefs");
  Component<Quillfen::CloudPlayerPrefs::CloudPlayerPrefsSystemDekstop>("CloudPlayerPrefsSystemDekstop");
  Component<InternetConnectionManager>("InternetConnectionManager");
  // snake
  Component<ArrowsControlsDesktop>("ArrowsControlsDesktop");
  Component<ControlSchemeButton>("ControlSchemeButton");
  Component<SchemeHintText>("SchemeHintText");
  Component<ControlSchemes>("ControlSchemes");
  Component<DevGrowKey>("DevGrowKey");
  Component<GenericControlScheme>("GenericControlScheme");
  Component<MultitouchManager>("MultitouchManager");
  Component<RotationDetection>("RotationDetection");
  Component<SchemeSwitchKey>("SchemeSwitchKey");
  Component<SnakeMover>("SnakeMover");
  Component<SnakeSkin>("SnakeSkin");
  Component<SnakeStats>("SnakeStats");
  Component<SnakeTailLink>("SnakeTailLink");
  Component<SnakeTailManager>("SnakeTailManager");
  Component<SpeedGraphic>("SpeedGraphic");
  Component<Splat>("Splat");
  Component<SwipeControls>("SwipeControls");
  Component<VirtualKeyboardControls>("VirtualKeyboardControls");
  // ui
  Component<BasicToast>("BasicToast");
  Component<ButtonAttentionPulse>("ButtonAttentionPulse");
  Component<ButtonAttentionShake>("ButtonAttentionShake");
  Component<ButtonClickStateValidation>("ButtonClickStateValidation");
  Component<ButtonDeniedReaction>("ButtonDeniedReaction");
  Component<ButtonMethodCaller>("ButtonMethodCaller");
  Component<ButtonOnFingerDownMethodCaller>("ButtonOnFingerDownMethodCaller");
  Component<ButtonOpenOverlay>("ButtonOpenOverlay");
  Component<ButtonPunchScaleOnClick>("ButtonPunchScaleOnClick");
  Component<ButtonVisualIndicator>("ButtonVisualIndicator");
  Component<CloseOverlayButton>("CloseOverlayButton");
  Component<ConcreteUIButton>("ConcreteUIButton");
  Component<ErrorOverlay>("ErrorOverlay");
  // Listed with the interface, while its header is under economy/; TitleCard further down comes
  // from run/ in the same way.
  Component<GiveCurrencyButton>("GiveCurrencyButton");
  Component<KeyboardFocus>("KeyboardFocus");
  Component<LayerSortingOrder>("LayerSortingOrder");
  Component<OverlayAnimationHandler>("OverlayAnimationHandler");
  Component<OverlayManager>("OverlayManager");
  Component<OverlayScaleAnimation>("OverlayScaleAnimation");
  Component<OverlayScaleMaskAnimation>("OverlayScaleMaskAnimation");
  Component<PlainOverlay>("PlainOverlay");
  Component<SettingsOverlay>("SettingsOverlay");
  Component<SortButtonGroup>("SortButtonGroup");
  Component<TitleCard>("TitleCard");
  Component<ToastManager>("ToastManager");
  Component<ToggleButtonMethodCaller>("ToggleButtonMethodCaller");
  Component<UIAnimationController>("UIAnimationController");
  Component<UIAnimationStateHandler>("UIAnimationStateHandler");
  Component<UIColorFadeAnimation>("UIColorFadeAnimation");
  Component<UIFadeAnimation>("UIFadeAnimation");
  Component<UIOverlayAnimation>("UIOverlayAnimation");
  Component<UIResizeAnimation>("UIResizeAnimation");
  Component<UIRotateAnimation>("UIRotateAnimation");
  Component<UIScaleAnimation>("UIScaleAnimation");
  Component<UIShowHideAnimation>("UIShowHideAnimation");
  Component<UISlideAnimation>("UISlideAnimation");
  Component<UISwatchColorApplier>("UISwatchColorApplier");
  Component<UISwatchColorFader>("UISwatchColorFader");
  // world
  Component<CameraTarget>("CameraTarget");
  Component<DevRoomKey>("DevRoomKey");
  Component<DoorPart>("DoorPart");
  Component<DoorwayElement>("DoorwayElement");
  Component<Floor>("Floor");
  Component<FloorCounter>("FloorCounter");
  Component<FloorCounterLight>("FloorCounterLight");
  Component<GroundElement>("GroundElement");
  Component<GroundGraphic>("GroundGraphic");
  Component<GroundInstantiator>("GroundInstantiator");
  Component<GroundShadow>("GroundShadow");
  // This class and LevelElement below are listed with the world, while their headers are under
  // snake/.
  Component<HideIfNotInActiveSegment>("HideIfNotInActiveSegment");
  Component<Keys>("Keys");
  Component<LevelElement>("LevelElement");
  Component<LevelManager>("LevelManager");
  Component<LevelManagerLevelCaching>("LevelManagerLevelCaching");
  Component<LevelRandomizer>("LevelRandomizer");
  Component<LevelSegment>("LevelSegment");
  Component<LevelStats>("LevelStats");
  Component<NotRuntimeSorting>("NotRuntimeSorting");
  Component<PressureElement>("PressureElement");
  Component<PuzzleSegment>("PuzzleSegment");
  Component<PylonSegment>("PylonSegment");
  Component<RewardSegment>("RewardSegment");
  Component<RoomGenerator>("RoomGenerator");
  Component<RunTimeSorting>("RunTimeSorting");
  Component<ShopSegment>("ShopSegment");
  Component<StartLevelSegment>("StartLevelSegment");
  Component<SuckToCharacter>("SuckToCharacter");
  Component<UnstableWallElement>("UnstableWallElement");
  Component<WallElement>("WallElement");
  Component<WallSide>("WallSide");

  // These four pass a reader as well as a name. ReadPickupParticles is defined above, and the
  // other three come in through the included headers. The reader is an optional argument, so
  // dropping it still compiles, but then this registration no longer says how to read the fields
  // that function handles. Each function has to fit the Reader type of its own T, so most mix-ups
  // between these lines are caught by the compiler.
  Component<Ledge>("Ledge", &ReadLedge);
  Component<PickupParticles>("PickupParticles", &ReadPickupParticles);
  Component<RandomSound>("RandomSound", &ReadRandomSound);
  Component<SwatchColorFader>("SwatchColorFader", &ReadSwatchColorFader);
}

// Does for data assets what RegisterComponents does for components, but through the platform's
// Assets registry. These names are not added to the set in Names, so CatalogueComponentNames does
// not list them. As with components, the string is the key and need not equal the class name:
// AudioMixerAsset is registered as "AudioMixer", and that shorter name is the one a lookup has to
// use.
void RegisterAssetTypes() {
  using plat::Assets;
  // Interface
  Assets::RegisterType<ColorSwatch>("ColorSwatch");
  Assets::RegisterType<AnimationTimingData>("AnimationTimingData");
  Assets::RegisterType<AnimationEasingData>("AnimationEasingData");
  Assets::RegisterType<UISettings>("UISettings");
  Assets::RegisterType<ButtonGraphicsInfo>("ButtonGraphicsInfo");
  // Economy and purchases
  Assets::RegisterType<Currency>("Currency");
  Assets::RegisterType<BasicStat>("BasicStat");
  Assets::RegisterType<PeakStat>("PeakStat");
  Assets::RegisterType<CountedObjectGraphics>("CountedObjectGraphics");
  Assets::RegisterType<ContentSet>("ContentSet");
  // Here too the namespaces are left out of the key, and the full type is needed only on the C++
  // side.
  Assets::RegisterType<Quillfen::CloudPlayerPrefs::CloudPlayerPrefsSettings>("CloudPlayerPrefsSettings");
  Assets::RegisterType<RepeatPurchase>("RepeatPurchase");
  Assets::RegisterType<SkinPurchase>("SkinPurchase");
  Assets::RegisterType<CurrencyExchangePurchase>("CurrencyExchangePurchase");
  Assets::RegisterType<StepPurchaseInfo>("StepPurchaseInfo");
  Assets::RegisterType<SinglePurchaseInfo>("SinglePurchaseInfo");
  // Sound
  Assets::RegisterType<AudioMixerAsset>("AudioMixer");
  Assets::RegisterType<AudioGroupState>("AudioGroupState");
  // Rooms and the level
  RoomGeneratorSettings::RegisterAssetTypes();
  // This call and the one before it leave the registration to the classes themselves, so the names
  // they add are not spelled out in this function. To find out whether a room type is registered,
  // look in RoomGeneratorSettings and RoomCatalogue as well as here.
  RoomCatalogue::RegisterTypes();
  Assets::RegisterType<LevelManagerSettings>("LevelManagerSettings");
  // The run
  Assets::RegisterType<DealOrTip>("DealOrTip");
  Assets::RegisterType<DealsAndTipsCollection>("DealsAndTipsCollection");
  // Power-ups
  Assets::RegisterType<CharacterModData>("CharacterModData");
  // The two Data classes go to the asset registry, while CharacterMod, LevelModEnabler and the
  // rest of the mods went to the component factories. The registries are filled by different
  // calls, so a line cannot simply be moved from one list to the other.
  Assets::RegisterType<LevelModData>("LevelModData");
}

// Copies two tables from Layers into the platform's name lookup: kOrders through SetOrder and
// kObjectLayers through SetLayer. The names and numbers live only in Layers, so a new entry there
// is picked up here with no change to this function. The two tables must not be swapped: both have
// the same entry type, so the compiler would accept it and the values would land in the wrong
// lookup.
void RegisterLayerNames() {
  for (const Layers::Entry& e : Layers::kOrders) plat::LayerNames::SetOrder(std::string(e.name), e.value);
  for (const Layers::Entry& e : Layers::kObjectLayers) plat::LayerNames::SetLayer(std::string(e.name), e.value);
}

}  // namespace

// Sets up what the engine needs to know before a scene of the game can be built. The order runs
// from names to the things that may use them: layers, component classes and asset types are all
// registered before the first template function is called, and the templates before the scenes. A
// new kind of name belongs with the first three calls, and a new set of templates built in code
// belongs before Blueprint::Install. The engine is passed on by reference and is not owned here.
void RegisterCatalogue(plat::Engine& engine, Edition edition) {
  RegisterLayerNames();
  RegisterComponents();
  RegisterAssetTypes();
  // Templates: those built in code by name, then every file under templates/ (and the built rooms) by path.
  RegisterEconomyTemplates(engine);
  RegisterSoundTemplates(engine);
  RegisterInterfaceTemplates(engine);
  RegisterPickupTemplates(engine);
  RegisterRunTemplates(engine);
  RegisterTailTemplates(engine);
  RegisterControlSchemeTemplates(engine);
  // Runs after the seven calls above, so whatever they have put into the engine is already there
  // when Install starts. The component and asset names are in place by then too.
  plat::Blueprint::Install(engine);
  // The scene is only registered here; its builder is handed over as a callback. The edition is
  // captured by value because the parameter is gone once this function returns, and a callback
  // holding a reference to it would then read a dead variable.
  engine.RegisterScene(kStartupScene, [edition] { BuildStartupScene(edition); });
  // The preloader and game builders take no edition and capture nothing. To make one of them
  // depend on the edition, its builder needs a parameter and its lambda a capture by value, as for
  // the startup scene.
  engine.RegisterScene(kPreloaderScene, [] { BuildPreloaderScene(); });
  engine.RegisterScene(kGameScene, [] { BuildGameScene(); });
  // The lambda asks FirstSession each time a dump is made, so the dump shows the answer at that
  // moment and not the one at registration. The provider's name and the key it writes are separate
  // strings, kept equal here by hand.
  Dump::AddProvider("firstSession", [](nlohmann::json& out) { out["firstSession"] = FirstSession::isFirstSession(); });
}

// Returns the recorded component names in the order std::set keeps them, which compares character
// codes, so capitals come before small letters: "HUDElement" stands before "HighscoreEffect"
// because U sorts before i. The order of the lines in RegisterComponents has no effect on the
// result. Asset types, templates and scenes are not part of it.
std::vector<std::string> CatalogueComponentNames() {
  // After RegisterCatalogue the set is already filled and this step is skipped. Called on its own,
  // the function registers the components for the whole process as a side effect, but no layers,
  // assets or templates. RegisterCatalogue has no such test, so calling it later sends the
  // components through Register a second time; the set still holds each name once.
  if (Names().empty()) RegisterComponents();
  // The braces hold an iterator pair, not two elements: a set iterator does not convert to a
  // string, so the vector's range constructor is chosen. The strings are copied, and the caller
  // may change the result without touching the shared set.
  return {Names().begin(), Names().end()};
}

}  // namespace content
