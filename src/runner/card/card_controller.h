#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/card_data.h"
#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "runner/card/price_popups.h"
#include "services/reward_receivers.h"

namespace engine {
class Animation;
class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class MeshRenderer;
class ParticleSystem;
class Text;
class TextMesh;
}  // namespace engine

namespace deckrunner {

class CardDataContainer;
class CardModelChanger;
struct CardVariables;
struct RunnerCardTuning;

// The card the player carries down the course: its money value, its evolution level, its colour
// and its battle power, and the look that shows them (the 3D card with its level materials, the
// price tag above it, the level board, particles and the burn that plays when it evolves or
// devolves). At the start of a level it picks the saved card character, loads it, works out the
// value of this level's course and spawns the course. It also runs the pre-run upgrade buttons
// (start value and resell factor). One per runner scene, reached through `instance`.
class CardController : public engine::Component {
 public:
  static engine::Ref<CardController> instance;

  // --- card and its look ---------------------------------------------------------------------
  // Makes the simplified-look copy of a card's data; one per card character shown.
  engine::Ref<CardDataContainer> _cardDataContainer;
  CardDataPtr cardData;
  // The card model with its price tag, level board and effects; put into the hand once the card
  // starts.
  engine::Ref<engine::GameObject> cardHolder;
  // The card model: the standard one, or the simplified-look model of the level's rarity.
  engine::Ref<engine::GameObject> card;
  engine::Ref<engine::MeshRenderer> cardSkinnedMesh;
  engine::Ref<engine::GameObject> levelBoard;
  engine::Ref<engine::MeshRenderer> _levelBoardMeshRenderer;
  MaterialList cardMaterials;
  MaterialList levelBoardMaterials;
  engine::Ref<engine::Animator> cardAnimator;
  // 0 plain, 1 silver, 2 gold, 3 diamond.
  int cardColor = 0;
  // Glow of colour c at index c - 1.
  std::vector<engine::TexturePtr> cardColorBackgrounds;
  engine::Ease cardColorChangeEase = engine::Ease::InOutSine;
  float cardColorChangeDuration = 2;
  engine::Tween _cardColorChangingTween;
  bool isCardUpgrading = false;
  bool isCardDowngrading = false;

  // --- value and level -----------------------------------------------------------------------
  float cardValue = 0;
  int cardLevel = 0;
  int cardPower = 0;
  // The price of every level, then +infinity.
  std::vector<float> cardLevelsValues;
  int maximumCardLevel = 0;
  float cardResellValue = 0;

  // --- price tag -----------------------------------------------------------------------------
  engine::Ref<engine::GameObject> priceTag;
  // The "+$" / "-$" popup, spawned under the price tag.
  ObjectTemplate pricePopup;
  // 0 at rest, 1 gain flash, 2 loss flash.
  std::vector<engine::Color> priceTagColors;
  // The popup's text colour for a gain and for a loss.
  engine::Color popupGainColor{0.2f, 0.9f, 0.3f, 1};
  engine::Color popupLossColor{0.95f, 0.2f, 0.2f, 1};
  engine::Ref<engine::TextMesh> priceTagText;
  engine::Ref<engine::Animation> priceTagAnimation;

  // --- course --------------------------------------------------------------------------------
  ObjectTemplate course;
  std::vector<ObjectTemplate> firstCourses;
  std::vector<ObjectTemplate> firstLinearCourses;
  engine::Ref<engine::GameObject> currentCourse;
  // The card is in the end-of-level zone.
  bool isEol = false;
  // Course values of the first card's course levels 0 to 6.
  std::vector<float> startCourseProgression;
  int courseLevel = 0;
  std::vector<float> coursesValues;
  std::vector<int> animalCourseCardOutcomeLevel;
  std::vector<int> rarityCourseCardOutcomeLevel;
  std::vector<int> mixCourseCardOutcomeLevel;
  float courseValue = 0;
  float courseLevelValueMultiplier = 0;

  // --- screens -------------------------------------------------------------------------------
  // The start-of-run rewarded card offer, the cover shown while the card loads and the cover
  // that leads into a battle.
  engine::Ref<engine::GameObject> startRvScreen;
  engine::Ref<engine::GameObject> cardLoadingScreen;
  engine::Ref<engine::GameObject> battleLoadingScreen;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Canvas> cardCanvas;
  // The pre-run upgrade panel and the hint that points at its start-value button.
  engine::Ref<engine::GameObject> shopPanel;
  engine::Ref<engine::GameObject> shopTutorial;

  // --- particles -----------------------------------------------------------------------------
  std::vector<engine::Ref<engine::ParticleSystem>> upgradingParticles;
  std::vector<engine::Color> upgradingParticlesColors;
  std::vector<engine::Ref<engine::ParticleSystem>> colorUpgradingParticles;
  // Colour c at index c - 1.
  std::vector<engine::Color> colorUpgradingParticlesColors;
  // Rotates 0 to 4 through the evolution colours under linear progression.
  int particlesNumber = 0;

  std::vector<ObjectTemplate> _customLevelsPresets;
  engine::Ref<CardModelChanger> _cardModelChanger;
  engine::Quat _localRoatation;
  engine::Vec3 _localPosition;

  // --- end-of-level fight --------------------------------------------------------------------
  // Shortest time between two player strikes; the enemy strikes every two of these.
  float fightInputRate = 0.25f;
  // Strikes are accepted, from the first exchange to the end of the fight.
  bool fightInputEnabled = false;
  // A strike is cooling down.
  bool fightInputPressed = false;
  // The player has struck at least once (the tutorial is hidden).
  bool fightInputStarted = false;
  engine::Ref<engine::GameObject> fightingCharacter;
  engine::Vec3 cardHandPosition;
  engine::Vec3 cardFightPosition{0, -0.2f, 0.25f};
  engine::Vec3 cardFightEulers{90, 0, 0};
  // Launch velocity of the beaten enemy in walls mode, by level number (the last for later
  // levels).
  std::vector<engine::Vec3> eolMultiplierHitForceLevels;

  // --- pre-run upgrade buttons ---------------------------------------------------------------
  engine::Ref<engine::Image> resellButtonBackImage;
  engine::Ref<engine::Image> valueButtonBackImage;
  engine::Ref<engine::Animation> resellButtonAnimation;
  engine::Ref<engine::Animation> valueButtonAnimation;
  engine::Ref<engine::Image> resellButtonCurrency;
  engine::Ref<engine::Image> valueButtonCurrency;
  engine::Ref<engine::Text> resellLevelText;
  engine::Ref<engine::Text> valueLevelText;
  engine::Ref<engine::Text> resellPriceText;
  engine::Ref<engine::Text> valuePriceText;
  // Button backgrounds: 0 affordable, 1 free offer, 2 too dear.
  std::vector<engine::SpritePtr> shopButtonsStates;
  // Button icons: 0 money, 1 video.
  std::vector<engine::SpritePtr> shopbuttonsCurrencyStates;

  // --- level completion ----------------------------------------------------------------------
  // The choice at the end of a level (sell, sell for a rewarded multiplier, keep, or upgrade for
  // a video) on `eolPanel`, the battle prompt and the chest card won on the runway.
  engine::Ref<engine::GameObject> eolPanel;
  engine::Ref<engine::GameObject> upgradePanel;
  engine::Ref<engine::GameObject> sellPanel;
  engine::Ref<engine::GameObject> sellRvPanel;
  engine::Ref<engine::GameObject> keepPanel;
  engine::Ref<engine::Button> keepButton;
  engine::Ref<engine::Image> keepButtonImage;
  engine::Ref<engine::Text> keepButtonText;
  // Keep button backgrounds: 0 keep, 1 upgrade the owned card's colour, 2 owned.
  std::vector<engine::SpritePtr> keepButtonStates;
  // The sale amounts on the sell buttons and the factor of the video sale.
  engine::Ref<engine::Text> sellPriceText;
  engine::Ref<engine::Text> sellRvPriceText;
  engine::Ref<engine::Text> sellRvMultiplierText;
  engine::Ref<engine::GameObject> battleMenuButton;
  engine::Ref<engine::GameObject> battlePromptPanel;
  engine::Ref<engine::GameObject> battlePromptYes;
  engine::Ref<engine::GameObject> battlePromptYesPrize;
  engine::Ref<engine::Text> battlePrizeText;
  // Spawned under the hand when the card is sold or kept.
  ObjectTemplate sellParticles;
  ObjectTemplate keepParticles;
  engine::Ref<engine::GameObject> chestCardScreen;
  engine::Ref<engine::Image> chestCardImage;
  int chestCardType = 0;
  int chestCardId = 0;
  int chestCardLevel = 0;
  bool chestCardTriggered = false;

  // Takes the authored values of the runner card.
  void ApplyTuning(const RunnerCardTuning& tuning);
  // Builds the price tag's pop-ups ahead, while the level loads.
  void PreparePricePopups();

  // --- card ----------------------------------------------------------------------------------
  // Switches to another card character and reloads the card and the course.
  void SetCardData(CardDataPtr newCardData);
  engine::Routine LoadCard();
  void CardLevelCheck();
  void CardValueChanging(float amount, bool isPopText);
  // The evolve and devolve transitions; each starts with the level check.
  engine::RoutineHandle UpgradeCard(bool isFlipping);
  engine::RoutineHandle DowngradCard();
  void UpgradeCardLevel();
  void RvUpgradeLinearCardLevel(int rvCardLevel);
  void DowngradeCardLevel();
  void RefreshCardMaterials();
  void CardColorChanging(int colorCode, bool isColorGate);
  // The card's album page under linear progression, shown by the end of the level.
  void UpdateLinearCardEol();
  void KeepingLinearCardEol();
  void SaveLocalPositionAndRotation();
  // The page of the linear album that holds the card's level: 0, 6, 12, ...
  int LinearEolPage() const;

  // --- end-of-level fight --------------------------------------------------------------------
  // Start starts the fight, Fighting the next exchange; End does nothing.
  void EolFighting(FightingState fightingState);
  // Ends the fight: the fighters leave and the end zone finishes the level.
  engine::Routine EndFight(bool hasWon);
  // Starts EndFight; the multiplier platforms call it when the launched enemy has landed.
  void BeginEndFight(bool hasWon);
  // Every frame: one finger coming down during the fight strikes.
  void FightingInput();

  // --- course --------------------------------------------------------------------------------
  // Starts the course-loading routine.
  void LoadCourse();
  // Replaces the current course by a fresh copy of a whole recorded course.
  void LoadRecordingCourse(const ObjectTemplate& recordingCourse);

  bool StartInited() const { return _startInited; }
  bool IsCourseLoaded() const { return _isCourseLoaded; }

  // --- pre-run upgrade buttons ---------------------------------------------------------------
  void ValueButtonFunction();
  void ResellButtonFunction();
  void RewardUpgrades(const std::string& rewardName);
  void SetShopButtons();
  void ChangeBtnBackImageIfNeedIt(const engine::Ref<engine::Image>& image, int index);

  // Every frame: the upgrade panel and the battle menu button hide once the run has started; in
  // the end zone the choice panels of this level show, with the sale amounts.
  void CanvasPanelsVisibility();

  // --- level completion ----------------------------------------------------------------------
  // Free: sells at once. Otherwise asks for the rewarded video that multiplies the sale.
  void SellButtonFunction(bool isFree);
  // The multiplied sale, after the video.
  void RewardSellMultiplier();
  void KeepButtonFunction();
  // Asks for the rewarded video that raises the card one level in the end zone.
  void CardUpgradeButtonFunction();
  // The interstitial that may follow the sell or keep choice.
  void ShowAd();
  // Advances the counters and the level, saves once, and opens the screen that follows.
  void LevelComplete();
  // Offers a card battle when one is due; otherwise the level ends as won.
  void ShowBattlePrompt();
  // "Yes" or "No"; anything else is ignored.
  void BattleButtonFunction(const std::string& selection);
  // The card won from a runway chest, to be claimed on the chest card screen.
  void SetChestCard(engine::SpritePtr cardImage, int cardType, int cardId, int cardLevel);
  void ClaimChestCard();
  // The card's sale price with a video factor (1 for the free sale), without the display
  // multiplier.
  float SellAmount(float factor) const;
  // The factor of the video sale: the wheel's, and never less than the free sale.
  float SellVideoFactor() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine FindLevelBoardRenderer();
  engine::Routine StartUp();
  engine::Routine StartingCard();
  engine::Routine UpgradeCardRoutine(bool isFlipping);
  engine::Routine DowngradCardRoutine();
  engine::Routine LoadCourseRoutine();
  engine::Routine StartFight();
  engine::Routine Fighting();
  engine::Routine PlayerFightingInput();
  engine::Routine PlayerHitButton();
  // Ends the fight as won when the launched enemy never lands.
  engine::Routine WatchLaunch();

  void PickCard();
  CardDataPtr RegenerateCardDataIfNeedIt(CardDataPtr data);
  CardVariables& Record() const;
  const CardLevelData* CurrentLevel() const;
  void SetPriceTagText();
  void SpawnPopup(const std::string& text, engine::Color color);
  void FlashPriceTag(int colorIndex);
  void ShowStartOffers();

  // Transitions.
  void SetFade(float amount);
  void SetFadeBurnColor(engine::Color color);
  void SwapStep(bool upgrading);
  void FinishStep();
  void ApplyColorOverlay(int colour);
  void ApplyLevelBoard();
  void PlayUpgradingParticles(int level);
  void ChangeCardModelIfNeeded();
  void MoveMaterialsForRarity();
  // Puts the list on the card and leaves it empty.
  void ApplyMaterials(MaterialList& materials);
  engine::MaterialPtr CopyMaterial(const engine::MaterialPtr& material);

  // Course.
  void GenerateCourse();
  void CommonSpawnCourse();
  void CustomSpawnCourse(const ObjectTemplate& preset);
  void SpawnWholeCourse(const ObjectTemplate& wholeCourse);
  void DestroyCurrentCourse();
  void SetEnvironmentOfLevel();

  // Upgrade buttons.
  void PressUpgradeButton(bool isValue);
  void ValueButtonIncrease();
  void ResellButtonIncrease();
  void StepStartValue(CardVariables& record) const;
  void StepResell(CardVariables& record) const;
  void TakeStartValue(float value);
  void ShowUpgradeButton(bool isValue);

  // Per-frame look.
  void CardLook();
  void PlayingLook(float x);
  void EolLook();

  void RegisterRewards();

  // Level completion.
  void Sell(float factor, bool isFree);
  void SpawnUnderHand(const ObjectTemplate& effect);
  void OpenNextScreen();
  engine::Routine BattlePromptAfterPause();
  void ChoicePanels();
  void KeepButtonLook();
  void SaleLabels();
  bool BattleMenuDue() const;

  bool _startInited = false;
  bool _isCourseLoaded = false;
  PricePopups _pricePopups;
  // Set once the fight's end has begun, by the landing or by the watch on the launch.
  bool _fightEnding = false;
  // The standard card model, hidden while a simplified-look model stands in for it.
  engine::Ref<engine::GameObject> _standardCard;
  // The whole-card tint appended to the card's materials, while it is on the card.
  engine::MaterialPtr _wholeCardMaterial;
  // The card's own copies of its level's materials, reused once free, and the list they are
  // gathered in: changing level allocates nothing once both have grown.
  std::vector<engine::MaterialPtr> _materialCopies;
  MaterialList _materialScratch;
  engine::MaterialPtr _priceTagMaterial;
  std::vector<RewardReceivers::Id> _rewardIds;
};

}  // namespace deckrunner
