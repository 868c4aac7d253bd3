/*
 * Turns the text of a design file into a DesignFile and works the design it describes. Parser
 * reads the text line by line into one DesignFile and throws a Fault at the first thing wrong;
 * once the lines are read, Finish checks what depends on several keys, and CheckRange works the
 * whole design to see that its figures are finite. Parse catches the Fault and returns its line
 * and message in place of a file. DesignOfFile works a filled DesignFile in a fixed order (core
 * check, windings, window fill) and stops early on a rejected core, so what ResultsOf and
 * WindingDataInputsOf repack may be partly empty.
 */
#include "cli/design_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "catalogue/custom_core.h"
#include "cli/design_request.h"
#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/cp866.h"
#include "engine/design.h"
#include "engine/number_format.h"
#include "engine/placement.h"
#include "engine/steels.h"

namespace {

// The designations of rows 1..193 in UTF-8, by the result screen's own rule.
const std::array<std::string, engine::kLastCatalogueRow + 1>& CatalogueDesignations() {
  // Built on the first call and kept until the process ends, so references into it stay valid.
  // Slot 0 is left empty, which lets a row number serve as the index without subtracting 1.
  static const std::array<std::string, engine::kLastCatalogueRow + 1> designations = [] {
    std::array<std::string, engine::kLastCatalogueRow + 1> texts;
    for (int row = 1; row <= engine::kLastCatalogueRow; ++row)
      texts[static_cast<std::size_t>(row)] = cp866::ToUtf8(engine::CoreDesignation(engine::CatalogueCore(row)));
    return texts;
  }();
  return designations;
}

// The steel names in UTF-8, as the material menu writes them.
const std::array<std::string, engine::kSteelCount + 1>& SteelNames() {
  // Slot 0 is unused here too: the index of a name is the materialChoice that stands for it.
  static const std::array<std::string, engine::kSteelCount + 1> names = [] {
    std::array<std::string, engine::kSteelCount + 1> texts;
    for (std::size_t i = 1; i < texts.size(); ++i) texts[i] = cp866::ToUtf8(engine::steelNames[i]);
    return texts;
  }();
  return names;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same text, empty when there was nothing but blanks. A carriage
// return is no blank here; Parse takes it off the line's end.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A run of blanks separates like a single one, and blanks at the ends add no empty word: " 12
// 0.5" gives "12" and "0.5".
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

// DecodeUtf8 moves at past what it has read, which is what brings the loop to its end. An empty
// text is valid.
bool IsValidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size())
    if (cp866::DecodeUtf8(text, at) == cp866::kInvalid) return false;
  return true;
}

// The CP866 form of a UTF-8 text, or nothing when a character has no code.
std::optional<std::string> ToCp866(std::string_view utf8) {
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const int code = cp866::FromUnicode(cp866::DecodeUtf8(utf8, at));
    // One character without a code rejects the whole text; no substitute is put in its place.
    if (code < 0) return std::nullopt;
    out.push_back(static_cast<char>(code));
  }
  return out;
}

// A key's value found faulty: the message names the key.
struct Fault {
  // Complete but for the line number, which Parse adds when it catches the fault.
  std::string message;
};

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

// Returns the fault without throwing it: the callers put throw in front.
Fault OutOfRange(std::string_view key, std::string_view value) {
  return Fault{std::string(key) + ": значение вне допустимого диапазона: " + Quoted(value)};
}

// Digits with at most one point, whatever their value.
bool IsDecimalText(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), engine::IsNumberCharacter) &&
         std::count(word.begin(), word.end(), '.') <= 1;
}

// A number as the prompts take it: digits with at most one point, not below 0.
double Number(std::string_view key, const std::string& word) {
  if (const std::optional<double> value = engine::ParseDecimal(word)) return *value;
  // So many digits that no double comes near the value.
  if (IsDecimalText(word)) throw OutOfRange(key, word);
  // A minus before a readable number gets a message of its own: "-5" is told as negative, while
  // "-" alone or "-x" falls through to "not a number".
  if (word.size() > 1 && word[0] == '-' && engine::ParseDecimal(std::string_view(word).substr(1)))
    throw Fault{std::string(key) + ": отрицательное число " + Quoted(word)};
  throw Fault{std::string(key) + ": не число: " + Quoted(word)};
}

// Fails on an infinity and on a NaN alike.
bool AllFinite(std::initializer_list<double> figures) {
  return std::all_of(figures.begin(), figures.end(), [](double x) { return std::isfinite(x); });
}

// True when every figure the commands print or write for the file's design
// (its text, its report and its JSON alike) is a finite number, and a rejected
// core's rows end inside the fault screen's frame; without a core, the
// figures that need none.
bool FiguresFinite(const DesignFile& file, bool withCore) {
  // The figures are tested stage by stage as they are worked, and the first stage with a bad one
  // ends the check. A figure newly added to the output has to be added here too, or an overflow in
  // it would pass unnoticed.
  const engine::DesignFactors f = FactorsOfFile(file);
  if (!AllFinite({f.primaryCurrent, f.bandPower, f.Bm, f.currentDensity, f.windowFillFactor,
                  f.stackingFactor, f.requiredCoreProduct}))
    return false;
  if (!withCore) return true;
  const FileDesign design = DesignOfFile(file);
  const engine::CoreVerdict& verdict = design.verdict;
  if (!AllFinite({verdict.coreProduct, verdict.crossSection})) return false;
  // DesignOfFile computes no windings for a rejected core, so what is left to test is whether the
  // fault rows fit.
  if (!verdict.passes) return engine::FaultRowsFit(verdict);
  for (const engine::ComputedWinding& w : design.windings)
    if (!AllFinite({w.voltage, w.current, w.turns, w.wireDiameter})) return false;
  if (design.fill) {
    for (const engine::WindingFill& w : design.fill->windings)
      if (!AllFinite({w.turnsPerLayer, w.layerCount, w.buildUp, w.fill})) return false;
    if (!AllFinite({design.fill->totalBuildUp, design.fill->totalFill})) return false;
  }
  const std::optional<engine::WindingData> data = engine::ComputeWindingData(WindingDataInputsOf(design));
  if (!data) return true;
  // An optional figure that is absent counts as 0 and therefore as finite; only one that is
  // present can fail the file.
  for (const engine::WindingFigures& w : data->windings)
    if (!AllFinite({w.meanTurn, w.length, w.crossSection, w.resistance20, w.resistance75, w.copperMass,
                    w.copperLoss, w.noLoadVoltage.value_or(0), w.fullLoadVoltage.value_or(0),
                    w.dropPercent.value_or(0), w.regulationPercent.value_or(0),
                    w.fullLoadTurns.value_or(0)}))
      return false;
  return AllFinite({data->copperMassTotal, data->copperLossTotal});
}

// Number has already refused text and negative numbers, so accepted only judges the value. The key
// may carry a dimension, as in "window y1", so that the message tells which of several numbers is
// meant.
double Positive(std::string_view key, const std::string& word, bool (*accepted)(double)) {
  const double value = Number(key, word);
  if (!accepted(value)) throw Fault{std::string(key) + ": нужно число больше 0, а не " + Quoted(word)};
  return value;
}

// Has to run before words is indexed, since operator[] checks nothing itself.
void ExpectWords(std::string_view key, const std::vector<std::string>& words, std::size_t count,
                 const char* what) {
  if (words.size() != count)
    throw Fault{std::string(key) + ": ожидается " + what};
}

// Returns the name in CP866, where a letter is one byte, so the width limit counts letters. The
// message quotes the word as it was written, in UTF-8.
std::string TypeName(std::string_view key, const std::string& word, int width) {
  const std::optional<std::string> name = ToCp866(word);
  if (!name || !CustomTypeNameAccepted(*name, width))
    throw Fault{std::string(key) + ": тип сердечника " + Quoted(word) + " не подходит (до " +
                std::to_string(width) + " букв, цифр, «.» или «_»)"};
  return *name;
}

// The values run from 0 and index seen_, so none may be given a number of its own. A new key needs
// a row in kKeys and a case in both Value and WithOrdinaryValue.
enum class Key {
  Core, Window, Ring, Steel, Bm, Frequency, Lamination, Primary, Secondary,
  Bobbin, Wire, Layer, Insulation, CurrentDensity,
};

struct KeyName {
  std::string_view name;
  Key key;
};

// Its length is also the length of seen_, so every Key must have its one row here. Names are
// compared exactly, letter case included.
constexpr std::array<KeyName, 14> kKeys{{
    {"core", Key::Core}, {"window", Key::Window}, {"ring", Key::Ring},
    {"steel", Key::Steel}, {"bm", Key::Bm}, {"frequency", Key::Frequency},
    {"lamination", Key::Lamination}, {"primary", Key::Primary},
    {"secondary", Key::Secondary}, {"bobbin", Key::Bobbin}, {"wire", Key::Wire},
    {"layer", Key::Layer}, {"insulation", Key::Insulation},
    {"current_density", Key::CurrentDensity},
}};

// Holds the state of one reading and never resets it, so each text needs a new Parser.
class Parser {
  // Declared ahead because two member functions name it in their signatures before its definition
  // further down.
  struct Step;

 public:
  explicit Parser(DesignFileUse use) : use_(use) {
    // Absent keys: the first offer of each prompt.
    file_.frequency = engine::kStartFrequency;
    file_.laminationThickness = engine::kStartLaminationThickness;
    file_.primaryVoltage = engine::kStartPrimaryVoltage;
    file_.bobbinThickness = engine::kStartBobbinThickness;
    file_.layerInsulation = engine::kStartLayerInsulation;
    file_.windingInsulation = engine::kStartWindingInsulation;
    // Copied before any line is read, so WithOrdinaryValue can take from it what a key left out
    // would have given.
    start_ = file_;
  }

  DesignFileResult Parse(std::string_view text) {
    // Declared outside the try so that the handler can still read it. Finish and CheckRange
    // receive it by reference and move it to the line they blame before they throw.
    int line = 0;
    try {
      // Editors on some systems begin a UTF-8 file with a byte-order mark.
      constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
      std::size_t at = 0;
      if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) at = kByteOrderMark.size();
      while (at < text.size()) {
        // The last line may lack a line feed: find then returns npos and min cuts it to the text's
        // size. For "a=1\nb=2" end is 3 and then 7, at becomes 4 and then 8, and the loop stops
        // after two lines.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view content = text.substr(at, end - at);
        at = end + 1;
        ++line;
        // Lets files with CR LF line ends through; just one carriage return is dropped.
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
        Line(content, line);
      }
      line = std::max(line, 1);
      // Finish comes first: CheckRange works the design and relies on there being a secondary, a
      // matching number of wire diameters and a bobbin that fits.
      Finish(line);
      CheckRange(line);
    } catch (const Fault& fault) {
      return {std::nullopt, {line, fault.message}};
    }
    return {file_, {}};
  }

 private:
  void Line(std::string_view content, int line) {
    // Tested on the whole line, comment included, and before anything else, so the messages below
    // quote only valid UTF-8.
    if (!IsValidUtf8(content)) throw Fault{"текст не в UTF-8"};
    if (content.find('\0') != std::string_view::npos) throw Fault{"нулевой байт в тексте"};
    // A "#" starts a comment wherever it stands, even inside a value. Without one, find returns
    // npos and substr keeps the whole line.
    content = Trim(content.substr(0, content.find('#')));
    if (content.empty()) return;
    // The first "=" divides the line; a later one belongs to the value.
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) throw Fault{"ожидается «ключ = значение»"};
    const std::string_view keyText = Trim(content.substr(0, equals));
    const std::string_view value = Trim(content.substr(equals + 1));
    const KeyName* known = nullptr;
    for (const KeyName& k : kKeys)
      if (k.name == keyText) known = &k;
    if (known == nullptr) throw Fault{"неизвестный ключ " + Quoted(keyText)};
    const std::string_view key = known->name;
    if (value.empty()) throw Fault{std::string(key) + ": нет значения"};
    const auto index = static_cast<std::size_t>(known->key);
    // Lines count from 1, so 0 in seen_ means the key has not come yet. Only secondary may repeat,
    // one line for each winding.
    if (seen_[index] != 0 && known->key != Key::Secondary)
      throw Fault{std::string(key) + ": ключ уже был в строке " + std::to_string(seen_[index])};
    if (seen_[index] == 0) seen_[index] = line;
    Value(known->key, key, value, line);
    // Reached only when Value has accepted the line, so steps_ holds no faulty ones. The last
    // field is the index of the newest secondary and means something only on a secondary line; the
    // test for an empty list keeps the unsigned 0 - 1 from wrapping round.
    steps_.push_back({line, known->key, std::string(key), std::string(value),
                      file_.secondaries.empty() ? 0 : file_.secondaries.size() - 1});
  }

  void Value(Key which, std::string_view key, std::string_view value, int line) {
    const std::vector<std::string> words = Words(value);
    switch (which) {
      case Key::Core:
      case Key::Window:
      case Key::Ring:
        // Three different keys set the same core, so the repeat test in Line does not catch a ring
        // after a window; coreLine_ does.
        if (coreLine_ != 0)
          throw Fault{std::string(key) + ": сердечник уже задан в строке " + std::to_string(coreLine_)};
        coreLine_ = line;
        Core(which, key, value, words);
        return;
      case Key::Steel: {
        // Only a bm line sets kOtherMaterial here, so this means bm came earlier. The case below
        // tests the opposite order.
        if (file_.materialChoice == engine::kOtherMaterial) throw Fault{"steel: задана и bm"};
        std::string name;
        // Joined again with single blanks, so a name written with several blanks between its words
        // still matches.
        for (const std::string& word : words) name += (name.empty() ? "" : " ") + word;
        for (std::size_t i = 1; i < SteelNames().size(); ++i)
          if (SteelNames()[i] == name) {
            file_.materialChoice = static_cast<int>(i);
            return;
          }
        throw Fault{"steel: неизвестная сталь " + Quoted(name) + " (" + SteelNames()[1] + ", " +
                    SteelNames()[2] + " или " + SteelNames()[3] + ")"};
      }
      case Key::Bm:
        // Asks seen_, where Line has marked an earlier steel line before its value was read.
        if (seen_[static_cast<std::size_t>(Key::Steel)] != 0) throw Fault{"bm: задана и steel"};
        ExpectWords(key, words, 1, "одно число");
        file_.Bm = Positive(key, words[0], engine::FluxDensityAccepted);
        file_.materialChoice = engine::kOtherMaterial;
        return;
      case Key::Frequency:
        ExpectWords(key, words, 1, "одно число");
        file_.frequency = Positive(key, words[0], engine::FrequencyAccepted);
        return;
      case Key::Lamination:
        ExpectWords(key, words, 1, "одно число");
        file_.laminationThickness = Positive(key, words[0], engine::LaminationThicknessAccepted);
        return;
      case Key::Primary:
        ExpectWords(key, words, 1, "одно число");
        file_.primaryVoltage = Positive(key, words[0], engine::PrimaryVoltageAccepted);
        return;
      case Key::CurrentDensity: {
        ExpectWords(key, words, 1, "одно число");
        // Read with Number and not Positive, because this message has to state the upper limit as
        // well.
        const double density = Number(key, words[0]);
        if (!engine::CurrentDensityAccepted(density))
          throw Fault{std::string(key) + ": нужно число больше 0 и не больше 20 (А/мм²), а не " + Quoted(words[0])};
        file_.currentDensity = density;
        return;
      }
      case Key::Secondary: {
        ExpectWords(key, words, 2, "напряжение и ток");
        // Counts the secondaries already held, this new one and the primary: with 3 held, the
        // question is whether 5 windings are accepted.
        if (!engine::WindingCountAccepted(static_cast<int>(file_.secondaries.size()) + 2))
          throw Fault{"secondary: больше " + std::to_string(file_.secondaries.size()) +
                      " вторичных обмоток не бывает"};
        // A secondary may be left at 0 V or 0 A, as at its prompts.
        file_.secondaries.push_back({Number(key, words[0]), Number(key, words[1])});
        return;
      }
      case Key::Bobbin:
      case Key::Wire:
      case Key::Layer:
      case Key::Insulation:
        // Keeps the first line of the four placement keys. Any one of them turns the placement
        // check on, and faults that concern them together are told on that line.
        if (placementLine_ == 0) placementLine_ = line;
        Placement(which, key, words, line);
        return;
    }
  }

  void Core(Key which, std::string_view key, std::string_view value, const std::vector<std::string>& words) {
    if (which == Key::Core) {
      file_.coreKind = CoreKind::Catalogue;
      // The whole trimmed value is looked up, not its words, so the designation must match the
      // catalogue's to the byte.
      file_.catalogueRow = CatalogueRowOfDesignation(value);
      if (file_.catalogueRow == 0) throw Fault{"core: нет в каталоге сердечника " + Quoted(value)};
      return;
    }
    if (which == Key::Window) {
      ExpectWords(key, words, 5, "тип и размеры y y1 b h (мм)");
      file_.coreKind = CoreKind::Window;
      file_.customCoreType = TypeName(key, words[0], kWindowTypeNameWidth);
      file_.y = Positive(std::string(key) + " y", words[1], engine::CustomDimensionAccepted);
      file_.y1 = Positive(std::string(key) + " y1", words[2], engine::CustomDimensionAccepted);
      file_.b = Positive(std::string(key) + " b", words[3], engine::CustomDimensionAccepted);
      file_.h = Positive(std::string(key) + " h", words[4], engine::CustomDimensionAccepted);
      // Relations between dimensions come last, when each of them has passed its own check.
      if (engine::StackTooThick(file_.y, file_.y1)) throw Fault{"window: толщина y1 больше трёх ширин y (нужно y1/y <= 3)"};
      return;
    }
    ExpectWords(key, words, 4, "тип и размеры d D b (мм)");
    file_.coreKind = CoreKind::Ring;
    file_.customCoreType = TypeName(key, words[0], kRingTypeNameWidth);
    file_.d = Positive(std::string(key) + " d", words[1], engine::CustomDimensionAccepted);
    file_.D = Positive(std::string(key) + " D", words[2], engine::CustomDimensionAccepted);
    file_.b = Positive(std::string(key) + " b", words[3], engine::CustomDimensionAccepted);
    if (engine::OuterDiameterBelowInner(file_.D, file_.d)) throw Fault{"ring: внешний диаметр D меньше внутреннего d"};
  }

  void Placement(Key which, std::string_view key, const std::vector<std::string>& words, int line) {
    if (which == Key::Wire) {
      // The count of diameters cannot be judged yet, as secondary lines may still follow; Finish
      // compares it and blames this line.
      wireLine_ = line;
      for (const std::string& word : words)
        file_.realWireDiameters.push_back(Positive(key, word, engine::PlacementThicknessAccepted));
      return;
    }
    ExpectWords(key, words, 1, "одно число");
    if (which == Key::Bobbin) {
      bobbinLine_ = line;
      // Whether it leaves room in the window is known once the core is.
      file_.bobbinThickness = Positive(key, words[0], engine::PlacementThicknessAccepted);
    } else if (which == Key::Layer) {
      file_.layerInsulation = Positive(key, words[0], engine::PlacementThicknessAccepted);
    } else {
      file_.windingInsulation = Positive(key, words[0], engine::PlacementThicknessAccepted);
    }
  }

  // What only the whole file tells.
  void Finish(int& line) {
    const int lastLine = line;
    if (file_.secondaries.empty()) throw Fault{"нет ни одной строки secondary"};
    // Value lets a winding stand at 0 V or 0 A, but here at least one needs both above 0: "12 0"
    // and "0 5" together are still no load.
    if (use_ == DesignFileUse::Capacity &&
        std::none_of(file_.secondaries.begin(), file_.secondaries.end(),
                     [](const Secondary& s) { return s.voltage > 0 && s.current > 0; }))
      throw Fault{"secondary: нет нагрузки: нужна обмотка с напряжением и током больше 0"};
    // Only cores goes without a core; it reads one by the same rules when the
    // file gives it, and then tries the catalogue's instead.
    const bool haveCore = coreLine_ != 0;
    if (!haveCore && use_ != DesignFileUse::Cores)
      throw Fault{"нет сердечника: нужна строка core, window или ring"};
    // Without a placement key the thicknesses keep their starting values and no placement is asked
    // for.
    if (placementLine_ == 0) return;
    file_.placement = true;
    // A ring can come from its own key or from a ring row of the catalogue. haveCore is asked
    // first because without a core line coreKind says nothing about the file.
    if (haveCore && (file_.coreKind == CoreKind::Ring ||
                     (file_.coreKind == CoreKind::Catalogue && engine::IsRingRow(file_.catalogueRow)))) {
      line = placementLine_;
      throw Fault{"у кольцевого сердечника размещение обмоток не проверяется"};
    }
    // The primary is the one more: two secondaries need three diameters on the wire line, or no
    // wire line at all.
    const std::size_t windings = file_.secondaries.size() + 1;
    if (wireLine_ != 0 && file_.realWireDiameters.size() != windings) {
      line = wireLine_;
      throw Fault{"wire: число диаметров " + std::to_string(file_.realWireDiameters.size()) +
                  " не равно числу обмоток " + std::to_string(windings)};
    }
    if (haveCore) {
      const engine::Core core = CoreOfFile(file_);
      if (!engine::BobbinThicknessFits(core.h, file_.bobbinThickness)) {
        // The starting thickness can be too much for a low window as well; with no bobbin line to
        // blame, the fault goes to the first placement line.
        line = bobbinLine_ != 0 ? bobbinLine_ : placementLine_;
        throw Fault{"bobbin: каркас " + cp866::ToUtf8(engine::FormatReal(file_.bobbinThickness)) +
                    " мм не оставляет места в окне высотой " + cp866::ToUtf8(engine::FormatReal(core.h)) +
                    " мм"};
      }
    }
    line = lastLine;
  }

  // Which value makes a figure infinite or no number: of the lines that
  // alone, given an ordinary value, would bring every figure back, the one
  // farthest from ordinary magnitudes (the first of equals). When it takes
  // more than one line, the farthest of all.
  void CheckRange(int& line) {
    const bool haveCore = coreLine_ != 0;
    // The usual way out, after working the design once. The search below works it again for every
    // line and runs only when some figure is not finite.
    if (FiguresFinite(file_, haveCore)) return;
    const Step* culprit = nullptr;
    // Below any distance, so a line at distance 0 can still be chosen. The strict comparison
    // further down keeps the first of equals.
    double farthest = -1;
    // The first pass takes only lines that cure the file by themselves; the second takes all of
    // them. The second always finds one, because Finish has made sure of a secondary line and so
    // steps_ is not empty.
    for (const bool alone : {true, false}) {
      for (const Step& step : steps_) {
        if (alone && !FiguresFinite(WithOrdinaryValue(step), haveCore)) continue;
        const double distance = DistanceFromOrdinary(step);
        if (distance > farthest) {
          farthest = distance;
          culprit = &step;
        }
      }
      if (culprit != nullptr) break;
    }
    line = culprit->line;
    throw OutOfRange(culprit->name, culprit->value);
  }

  // The file with the value of one line put back to what the key takes when
  // left out, or for what has no such value, an ordinary one: a secondary of
  // nothing, Ш20/40-20 for the core.
  DesignFile WithOrdinaryValue(const Step& step) const {
    // The trial is made on a copy; file_ keeps what was written.
    DesignFile f = file_;
    switch (step.key) {
      case Key::Core:
      case Key::Window:
      case Key::Ring:
        f.coreKind = CoreKind::Catalogue;
        f.catalogueRow = CatalogueRowOfDesignation("Ш20/40-20");
        break;
      case Key::Steel:
      case Key::Bm:
        // A bm line sets both fields, so both go back together.
        f.materialChoice = start_.materialChoice;
        f.Bm = start_.Bm;
        break;
      case Key::Frequency:
        f.frequency = start_.frequency;
        break;
      case Key::Lamination:
        f.laminationThickness = start_.laminationThickness;
        break;
      case Key::Primary:
        f.primaryVoltage = start_.primaryVoltage;
        break;
      case Key::CurrentDensity:
        f.currentDensity.reset();
        break;
      case Key::Secondary:
        // Set to zero in place and not erased: the other secondaries keep their indices, and the
        // number of windings still matches the wire diameters.
        f.secondaries[step.secondary] = {0, 0};
        break;
      case Key::Bobbin:
        // Only where the bobbin left out fits the window.
        if (coreLine_ != 0 && engine::BobbinThicknessFits(CoreOfFile(f).h, start_.bobbinThickness))
          f.bobbinThickness = start_.bobbinThickness;
        break;
      case Key::Wire:
        // An empty list makes DesignOfFile take the calculated diameters.
        f.realWireDiameters.clear();
        break;
      case Key::Layer:
        f.layerInsulation = start_.layerInsulation;
        break;
      case Key::Insulation:
        f.windingInsulation = start_.windingInsulation;
        break;
    }
    return f;
  }

  // How many powers of ten the line's numbers lie from 1 at most; 0 for none.
  static double DistanceFromOrdinary(const Step& step) {
    double distance = 0;
    for (const std::string& word : Words(step.value)) {
      const std::optional<double> value = engine::ParseDecimal(word);
      // Type names and designations do not parse and are passed over, and so is 0, whose logarithm
      // is infinite. "0.001 50" gives 3, from the 0.001, since 50 is only about 1.7 away.
      if (value && *value > 0) distance = std::max(distance, std::fabs(std::log10(*value)));
    }
    return distance;
  }
 private:
  // One line of a value.
  struct Step {
    int line = 0;
    Key key = Key::Core;
    std::string name;           // of the key
    std::string value;          // as written
    std::size_t secondary = 0;  // the secondary's place among them, for a secondary
  };

  // Decides two rules in Finish: Capacity demands a load, and Cores may do without a core.
  DesignFileUse use_;
  DesignFile file_;
  DesignFile start_;  // every value left out
  std::vector<Step> steps_;
  // The line where each key first stood, indexed by Key; 0 while it has not.
  std::array<int, kKeys.size()> seen_{};
  // This and the three below are line numbers for messages, 0 when there was no such line; the
  // first two also tell whether the file has a core and a placement at all.
  int coreLine_ = 0;
  int placementLine_ = 0;
  int wireLine_ = 0;
  int bobbinLine_ = 0;
};

}  // namespace

DesignFileResult ParseDesignFile(std::string_view utf8Text, DesignFileUse use) {
  return Parser(use).Parse(utf8Text);
}

// Compares byte for byte and returns 0 for an unknown designation, which no row uses as rows start
// at 1.
int CatalogueRowOfDesignation(std::string_view utf8Designation) {
  const auto& designations = CatalogueDesignations();
  for (std::size_t row = 1; row < designations.size(); ++row)
    if (designations[row] == utf8Designation) return static_cast<int>(row);
  return 0;
}

// The row is not checked and must be within 1..193. The reference stays valid until the process
// ends.
const std::string& DesignationOfCatalogueRow(int row) {
  return CatalogueDesignations()[static_cast<std::size_t>(row)];
}

// For a steel with a name only, 1..kSteelCount; the index is not checked.
const std::string& SteelName(int materialChoice) {
  return SteelNames()[static_cast<std::size_t>(materialChoice)];
}

// A catalogue core needs a valid catalogueRow. A file accepted for Cores may have no core line, so
// ask for its core only when one was given, as Finish and CheckRange do.
engine::Core CoreOfFile(const DesignFile& file) {
  switch (file.coreKind) {
    case CoreKind::Window:
      return engine::CustomWindowCore(file.customCoreType, file.y, file.y1, file.b, file.h);
    case CoreKind::Ring:
      return engine::CustomRingCore(file.customCoreType, file.d, file.D, file.b);
    case CoreKind::Catalogue:
      break;
  }
  return engine::CatalogueCore(file.catalogueRow);
}

// Needs no core: FiguresFinite calls it for files without one too.
engine::DesignFactors FactorsOfFile(const DesignFile& file) {
  return engine::ComputeDesignFactors(engine::DesignInputsOf(RequestOfFile(file)));
}

FileDesign DesignOfFile(const DesignFile& file) {
  FileDesign design;
  design.core = CoreOfFile(file);
  design.factors = FactorsOfFile(file);
  design.verdict = engine::CheckCore(design.core, design.factors.requiredCoreProduct);
  // A rejected core leaves windings, placement and fill empty; look at verdict.passes before
  // relying on them.
  if (!design.verdict.passes) return design;

  design.windings = engine::ComputeWindings(design.core, RequestOfFile(file), design.factors);
  if (!file.placement) return design;

  engine::PlacementInputs placement;
  placement.windowHeight = design.core.h;
  placement.windowWidth = design.core.b;
  placement.bobbinThickness = file.bobbinThickness;
  placement.layerInsulation = file.layerInsulation;
  placement.windingInsulation = file.windingInsulation;
  for (std::size_t k = 0; k < design.windings.size(); ++k) {
    // Diameters from the file go with the windings by position. Finish has made the two counts
    // equal, so k stays in range; a DesignFile filled in by other means must keep to that.
    placement.turns.push_back(design.windings[k].turns);
    // The diameter prompt offers the calculated diameter to three decimals.
    placement.realWireDiameter.push_back(file.realWireDiameters.empty()
                                             ? engine::RoundToDecimals(design.windings[k].wireDiameter, 3)
                                             : file.realWireDiameters[k]);
  }
  // placement and fill are set together or not at all. ResultsOf and WindingDataInputsOf rely on
  // it: they test fill and then read placement.
  design.placement = placement;
  design.fill = engine::ComputeWindowFill(placement);
  return design;
}

Results ResultsOf(const FileDesign& design) {
  Results r;
  // Stays in the engine's CP866, unlike DesignationOfCatalogueRow, which gives UTF-8.
  r.coreDesignation = engine::CoreDesignation(design.core);
  r.Bm = design.factors.Bm;
  r.currentDensity = design.factors.currentDensity;
  for (std::size_t k = 0; k < design.windings.size(); ++k) {
    const engine::ComputedWinding& w = design.windings[k];
    // The last three stay 0 when no placement was worked; placementChecked tells that from a real
    // figure.
    ResultRow row{w.voltage, w.current, w.turns, w.wireDiameter, 0, 0, 0};
    if (design.fill) {
      row.realWireDiameter = design.placement->realWireDiameter[k];
      row.layerCount = design.fill->windings[k].layerCount;
      row.fill = design.fill->windings[k].fill;
    }
    r.windings.push_back(row);
  }
  r.placementChecked = design.fill.has_value();
  if (design.fill) r.totalFill = design.fill->totalFill;
  return r;
}

engine::WindingDataInputs WindingDataInputsOf(const FileDesign& design) {
  engine::WindingDataInputs inputs{design.core, design.windings, std::nullopt};
  if (design.fill) {
    engine::PlacedWindings placed{design.placement->bobbinThickness, {}};
    // One build-up for each winding, in the order of design.windings. Without a fill the placement
    // stays empty.
    for (const engine::WindingFill& w : design.fill->windings) placed.buildUp.push_back(w.buildUp);
    inputs.placement = placed;
  }
  return inputs;
}
