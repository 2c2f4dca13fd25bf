#include "debug_console/console_actions.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "core/game_hooks.h"
#include "debug_console/developer_panel_controls.h"
#include "debug_console/kestrow_console_access.h"
#include "localization/language_table.h"
#include "localization/localization.h"
#include "platform/core/world.h"
#include "platform/script/console_commands.h"
#include "platform/services/services.h"

namespace deckrunner {
namespace {

using Arguments = std::vector<std::string>;

// Accepts exactly one argument, in lower case. A command with more arguments passes a list holding
// just the word in question, as "ui" and "hint" do.
std::optional<bool> OnOff(const Arguments& arguments) {
  if (arguments.size() != 1) return std::nullopt;
  if (arguments[0] == "on") return true;
  if (arguments[0] == "off") return false;
  return std::nullopt;
}

std::optional<double> Number(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses text that only begins with a number, such as "2x"; empty text already
  // fails with an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> Whole(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12" passes, while "1.5", "+5" and a number too large for an int give nothing, so callers only
  // have to test the optional.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "#35c46a" or "35c46a".
std::optional<engine::Color> Colour(std::string text) {
  // The text is taken by value because the optional leading # is cut off here.
  if (!text.empty() && text.front() == '#') text.erase(0, 1);
  std::uint32_t rgb = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  // from_chars would also be content with fewer digits, so the length is tested as well: "fff"
  // reads as a number but is refused, "35c46a" gives 0x35c46a.
  if (text.size() != 6 || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return engine::Color::FromRgb(rgb);
}

std::string SwitchNetwork(engine::World&, const Arguments& arguments) {
  // The cast gives null unless the current network service is the local one, the only kind whose
  // reachability can be set from here.
  auto* network = dynamic_cast<engine::LocalNetwork*>(&engine::Services::Network());
  if (!network) return "the network is a real one and cannot be switched";
  if (arguments.size() != 1) return "one argument";
  if (arguments[0] == "off")
    network->SetReachability(engine::NetworkReachability::NotReachable);
  else if (arguments[0] == "on" || arguments[0] == "wifi")
    network->SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  else if (arguments[0] == "carrier")
    network->SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  else
    return "unknown state \"" + arguments[0] + "\"";
  return "";
}

std::string ChangeLanguage(engine::World&, const Arguments& arguments) {
  LocalizationManager* manager = LocalizationManager::Instance.get();
  if (!manager) return "there is no language manager";
  if (arguments.size() != 1) return "one argument";
  // A number is tried first, and the loop over the names runs only when that fails, ending at the
  // first match. "99" therefore counts as a number and is turned down by the range test, never
  // compared with a name.
  std::optional<int> id = Whole(arguments[0]);
  for (int language = 0; !id && language < kLanguageCount; ++language)
    if (LanguageName(language) == arguments[0]) id = language;
  // The optional is tested first because the two comparisons read its value. The 0 to 12 in the
  // message is plain text and does not follow kLanguageCount.
  if (!id || *id < 0 || *id >= kLanguageCount)
    return "\"" + arguments[0] + "\" is no language number from 0 to 12 nor a language name";
  manager->ChangeLanguage(*id);
  return "";
}

// Runs a tool of the console after its arguments were checked.
using Tool = std::string (*)(KestrowConsoleAccess&, const Arguments&);

// Adapts a tool to the handler form that ConsoleCommands takes. The lambda captures only the
// function pointer and asks for the console access each time the command runs, so registering
// needs no world.
void RegisterTool(std::string name, std::string usage, Tool tool) {
  engine::ConsoleCommands::Register(std::move(name), std::move(usage),
                                    [tool](engine::World& world, const Arguments& arguments) {
                                      return tool(ConsoleAccess(world), arguments);
                                    });
}

// Each lambda here is converted to a plain Tool pointer, so it must not capture anything. Its
// return type is deduced, so every return in it must yield a std::string: a bare literal next to
// std::string() would not compile.
void RegisterTools() {
  RegisterTool("creative-camera", "creative-camera on|off", [](auto& console, const auto& a) {
    auto on = OnOff(a);
    if (!on) return std::string("on or off");
    // Only the flag is set; this tool has no applying method to call.
    console.isCreativeCamera = *on;
    return std::string();
  });
  RegisterTool("sky", "sky TOP BOTTOM FOG (colours as rrggbb)", [](auto& console, const auto& a) {
    // The count is tested before each index, so a short command never reads past the end of the
    // arguments. All three colours must be valid before the first field is written.
    auto top = a.size() == 3 ? Colour(a[0]) : std::nullopt;
    auto bottom = a.size() == 3 ? Colour(a[1]) : std::nullopt;
    auto fog = a.size() == 3 ? Colour(a[2]) : std::nullopt;
    if (!top || !bottom || !fog) return std::string("three colours");
    console.upperSkyColor = *top;
    console.bottomSkyColor = *bottom;
    console.fogColor = *fog;
    // Takes no arguments, so the three colours have to be in the fields before this call.
    console.SetSkyColor();
    return std::string();
  });
  RegisterTool("platform", "platform COLOUR", [](auto& console, const auto& a) {
    auto colour = a.size() == 1 ? Colour(a[0]) : std::nullopt;
    if (!colour) return std::string("one colour");
    console.platformColor = *colour;
    console.SetPlatform();
    return std::string();
  });
  RegisterTool("gates", "gates GOOD BAD", [](auto& console, const auto& a) {
    auto good = a.size() == 2 ? Colour(a[0]) : std::nullopt;
    auto bad = a.size() == 2 ? Colour(a[1]) : std::nullopt;
    if (!good || !bad) return std::string("two colours");
    // The doors keep their see-through look.
    console.goodGateColor = engine::Color(good->r, good->g, good->b, console.goodGateColor.a);
    console.badGateColor = engine::Color(bad->r, bad->g, bad->b, console.badGateColor.a);
    console.SetGates();
    return std::string();
  });
  RegisterTool("theme", "theme NAME [auto|fixed]", [](auto& console, const auto& a) {
    // The empty test must come first, since the next line reads the first argument.
    if (a.empty() || a.size() > 2) return std::string("a theme name");
    auto type = ParseEnvironmentType(a[0]);
    if (!type) return "unknown theme \"" + a[0] + "\"";
    if (a.size() == 2 && a[1] != "auto" && a[1] != "fixed") return std::string("auto or fixed");
    console.environmentType = *type;
    // Leaving out the second word means the same as "fixed": "theme NAME" switches the automatic
    // change off, even if an earlier command had switched it on.
    console.automaticEnvironmentChange = a.size() == 2 && a[1] == "auto";
    console.SetEnvironmentTheme();
    return std::string();
  });
  RegisterTool("card", "card up|down", [](auto& console, const auto& a) {
    if (a.size() != 1 || (a[0] != "up" && a[0] != "down")) return std::string("up or down");
    // Both methods report whether they found something to work on, and false becomes the message
    // about the missing card.
    const bool done = a[0] == "up" ? console.UpgradeCard() : console.DowngradeCard();
    return done ? std::string() : std::string("there is no runner card");
  });
  RegisterTool("money", "money AMOUNT", [](auto& console, const auto& a) {
    auto amount = a.size() == 1 ? Whole(a[0]) : std::nullopt;
    if (!amount) return std::string("a whole amount");
    console.moneyToAdd = *amount;
    console.IncreaseMoney();
    return std::string();
  });
  RegisterTool("speed", "speed SCALE", [](auto& console, const auto& a) {
    auto speed = a.size() == 1 ? Number(a[0]) : std::nullopt;
    // Both ends are allowed, so 0 and 100 pass. The test is made on the double, before the value
    // is narrowed to the float field.
    if (!speed || *speed < 0 || *speed > 100) return std::string("a time scale from 0 to 100");
    console.gameSpeed = static_cast<float>(*speed);
    console.SetGameSpeed();
    return std::string();
  });
  RegisterTool("wipe-save", "wipe-save", [](auto& console, const auto& a) {
    if (!a.empty()) return std::string("no arguments");
    console.NewSaveAfterRelaunch();
    return std::string();
  });
  RegisterTool("restart", "restart", [](auto& console, const auto& a) {
    if (!a.empty()) return std::string("no arguments");
    console.ResetLevel();
    return std::string();
  });
  RegisterTool("course", "course 1-5", [](auto& console, const auto& a) {
    auto number = a.size() == 1 ? Whole(a[0]) : std::nullopt;
    // The range is settled here, so a false result from SpawnCourse can be reported as a matter of
    // the current scene and not of the number.
    if (!number || *number < 1 || *number > 5) return std::string("a course from 1 to 5");
    return console.SpawnCourse(*number) ? std::string()
                                        : std::string("this scene has no such recorded course");
  });
  RegisterTool("ui", "ui currency|settings|playing on|off", [](auto& console, const auto& a) {
    // The braces build a list of one word, because OnOff refuses any other count; passing all the
    // arguments would always fail.
    auto on = a.size() == 2 ? OnOff({a[1]}) : std::nullopt;
    if (!on) return std::string("a panel and on or off");
    if (a[0] == "currency")
      console.currencyPanel = *on;
    else if (a[0] == "settings")
      console.settingsPanel = *on;
    else if (a[0] == "playing")
      console.playingPanel = *on;
    else
      return "unknown panel \"" + a[0] + "\"";
    // One command changes one of the three flags. The other two keep the values they had, and an
    // unknown panel name returns before this call.
    console.TriggerUI();
    return std::string();
  });
  RegisterTool("orientation", "orientation", [](auto& console, const auto& a) {
    if (!a.empty()) return std::string("no arguments");
    console.SwitchScreenOrientation();
    return std::string();
  });
  RegisterTool("open-pack", "open-pack [TYPE CARDS MAXLEVEL]", [](auto& console, const auto& a) {
    // Without arguments the three pack fields keep their current values. With arguments all three
    // are required: "open-pack 2 5" leaves every optional empty and is refused.
    if (!a.empty()) {
      auto type = a.size() == 3 ? Whole(a[0]) : std::nullopt;
      auto cards = a.size() == 3 ? Whole(a[1]) : std::nullopt;
      auto level = a.size() == 3 ? Whole(a[2]) : std::nullopt;
      if (!type || *type < 0 || *type > 3 || !cards || !level)
        return std::string("a type from 0 to 3, a number of cards and a highest level");
      // The cast does no checking of its own, which is why the type was limited to 0 to 3 above.
      console.packCardType = static_cast<PackCardType>(*type);
      console.cardsInPack = *cards;
      console.maxCardLevel = *level;
    }
    // The fields stay set even when no pack can be opened, so a later "open-pack" without
    // arguments uses the same values again.
    return console.OpenPack() ? std::string() : std::string("no pack screen can open a pack now");
  });
}

}  // namespace

// Entry point that makes all the commands known: first those that need no console access, then the
// tools, and last the developer panel controls, which are registered elsewhere.
void RegisterConsoleActions() {
  using engine::ConsoleCommands;
  ConsoleCommands::Register("network", "network on|off|carrier|wifi", &SwitchNetwork);
  ConsoleCommands::Register("focus", "focus on|off", [](engine::World& world, const Arguments& a) {
    auto on = OnOff(a);
    if (!on) return std::string("on or off");
    world.SetApplicationFocus(*on);
    return std::string();
  });
  ConsoleCommands::Register("pause", "pause on|off", [](engine::World& world, const Arguments& a) {
    auto on = OnOff(a);
    if (!on) return std::string("on or off");
    world.SetApplicationPaused(*on);
    return std::string();
  });
  ConsoleCommands::Register("gdpr", "gdpr on|off", [](engine::World&, const Arguments& a) {
    auto on = OnOff(a);
    auto* privacy = dynamic_cast<engine::LocalPrivacy*>(&engine::Services::Privacy());
    // The argument is judged before the service, so a wrong word gets "on or off" whichever
    // privacy service is running.
    if (!on) return std::string("on or off");
    if (!privacy) return std::string("the privacy service is a real one");
    privacy->SetGdprRegion(*on);
    return std::string();
  });
  ConsoleCommands::Register(
      "review", "review ok|fail-request|fail-launch", [](engine::World&, const Arguments& a) {
        auto* review = dynamic_cast<engine::LocalReview*>(&engine::Services::Review());
        if (!review) return std::string("the review service is a real one");
        if (a.size() != 1) return std::string("one argument");
        // Both switches are set from the same word, so choosing one failure ends the other, and
        // "ok" clears both.
        review->SetRequestsFail(a[0] == "fail-request");
        review->SetLaunchesFail(a[0] == "fail-launch");
        if (a[0] != "ok" && a[0] != "fail-request" && a[0] != "fail-launch")
          return "unknown outcome \"" + a[0] + "\"";
        return std::string();
      });
  ConsoleCommands::Register("language", "language NUMBER|NAME", &ChangeLanguage);
  ConsoleCommands::Register("hint", "hint PHASE on|off [CAPTION...]",
                            [](engine::World&, const Arguments& a) {
                              // At least two arguments are needed before either is read; any
                              // further ones belong to the caption.
                              auto phase = a.size() >= 2 ? Whole(a[0]) : std::nullopt;
                              auto on = a.size() >= 2 ? OnOff({a[1]}) : std::nullopt;
                              if (!phase || *phase < 0 || *phase > 4 || !on)
                                return std::string("a gesture from 0 to 4 and on or off");
                              // The hook is fetched when the command runs and may be empty, so it
                              // is tested before the call.
                              const auto& toggle = Hooks().toggleGestureTutorial;
                              if (!toggle) return std::string("this scene has no tutorial overlay");
                              std::string caption;
                              // The console has split the caption into words, so they are joined
                              // again with single spaces: "hint 2 on Swipe to move" gives "Swipe
                              // to move". Without further words the caption stays empty.
                              for (std::size_t i = 2; i < a.size(); ++i)
                                caption += (i > 2 ? " " : "") + a[i];
                              toggle(*phase, *on, 0.3f, 0, caption);
                              return std::string();
                            });
  RegisterTools();
  RegisterDeveloperPanelControls();
}

}  // namespace deckrunner
