/*
 * Turns the text of a design file into a DesignFile, or into one message with the number of the
 * line it concerns. The parser reads the text from top to bottom, splits each line into key and
 * value, and hands the value to a handler that checks it and stores it in the file being built.
 * What depends on several lines is settled after the last one, so most keys can stand in any
 * order. A failed check throws a Fault, which carries no line number; Parse catches it and adds
 * the line it was working on. The intended use makes some rules stricter: the screens refuse keys
 * and lengths that their prompts could not offer.
 */
#include "base/design_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "base/design_file_values.h"
#include "base/did_you_mean.h"
#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/cp866.h"
#include "engine/design.h"
#include "engine/heat.h"
#include "engine/number_format.h"
#include "engine/placement.h"
#include "engine/steels.h"
#include "engine/type_name.h"
#include "engine/value_ranges.h"

namespace {

using namespace design_value;

// A comma is the decimal point, as at the prompts.
using engine::WithCommaAsPoint;

using engine::RangedValue;
using engine::RangeOf;
using engine::ValueRange;

using Key = DesignKey;

struct KeyName {
  std::string_view name;
  Key key;
};

// The length of this table also sizes seen_, which is indexed by the numeric value of DesignKey. A
// new key therefore needs its entry here and the count raised, and its enumerator must stay below
// that count. The order of the entries does not matter for the lookup.
constexpr std::array<KeyName, 23> kKeys{{
    {"core", Key::Core}, {"window", Key::Window}, {"ring", Key::Ring},
    {"steel", Key::Steel}, {"bm", Key::Bm}, {"frequency", Key::Frequency},
    {"lamination", Key::Lamination}, {"primary", Key::Primary},
    {"secondary", Key::Secondary}, {"bobbin", Key::Bobbin}, {"wire", Key::Wire},
    {"layer", Key::Layer}, {"insulation", Key::Insulation},
    {"current_density", Key::CurrentDensity},
    {"loss", Key::Loss}, {"grade", Key::Grade}, {"loss_exponents", Key::LossExponents},
    {"building_factor", Key::BuildingFactor}, {"ambient", Key::Ambient}, {"rise", Key::Rise},
    {"enamel", Key::Enamel}, {"leads", Key::Leads},
    {"diode", Key::Diode},
}};

// The circuits as the design file names them.
struct CircuitKeywordName {
  std::string_view name;
  engine::RectifierCircuit circuit;
};
// Read in both directions, by DcLoadOf from word to circuit and by CircuitKeyword from circuit to
// word, so a file written with these words reads back as the same circuits.
constexpr std::array<CircuitKeywordName, 3> kCircuitNames{{
    {"bridge", engine::RectifierCircuit::Bridge},
    {"centretap", engine::RectifierCircuit::CentreTap},
    {"halfwave", engine::RectifierCircuit::HalfWave},
}};

// The forms a grade name takes, for its message.
constexpr std::string_view kGradeForms =
    "M400-50A (неориентированная, потери при 1.5 Тл), M111-30P или M130-27S "
    "(ориентированная, при 1.7 Тл): M, потери при 50 Гц в сотых Вт/кг (3 или 4 цифры), "
    "«-», толщина в сотых мм (2 или 3 цифры), A, P или S";

// Holds the state of one pass over one text. Nothing is reset between passes, so each text needs a
// new object. The members that hold line numbers use 0 for "not met", which works because lines
// are counted from 1.
class Parser {
 public:
  // A key missing from the text leaves its field as DesignFileOfOffers set it, so what a file may
  // omit depends on those values and on the checks in Finish.
  explicit Parser(DesignFileUse use) : use_(use), file_(DesignFileOfOffers()) {}

  DesignFileResult Parse(std::string_view text) {
    // Declared outside the try block so that the handler can still read it: it is the line being
    // read, or the one Finish chose.
    int line = 0;
    try {
      // Editors on some systems begin a UTF-8 file with a byte-order mark.
      constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
      std::size_t at = 0;
      if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) at = kByteOrderMark.size();
      while (at < text.size()) {
        // A last line without a newline makes find return npos, and min turns that into the end of
        // the text. For "a\nb" the pieces end at 1 and 3, then at becomes 4 and the loop stops. A
        // newline at the very end starts no further line.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view content = text.substr(at, end - at);
        at = end + 1;
        ++line;
        // A line ended by CR and LF still carries the CR here, since the split is at LF alone.
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
        Line(content, line);
      }
      line = std::max(line, 1);
      Finish(line);
    } catch (const Fault& fault) {
      return {std::nullopt, {line, fault.message}};
    }
    // The file can be moved out because the parser is not used again after this.
    return {std::move(file_), {}};
  }

 private:
  void Line(std::string_view content, int line) {
    // This check and the next run before the comment is cut off, so a comment must be valid UTF-8
    // without zero bytes too.
    if (!IsValidUtf8(content)) throw Fault{"текст не в UTF-8"};
    if (content.find('\0') != std::string_view::npos) throw Fault{"нулевой байт в тексте"};
    // Everything from the first # is dropped, so no value can contain that character: "bm = 1.5 #
    // note" is read as "bm = 1.5". A line holding just a comment becomes empty and is skipped,
    // though it was counted.
    content = Trim(content.substr(0, content.find('#')));
    if (content.empty()) return;
    // The split is at the first equals sign; a later one belongs to the value.
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) throw Fault{"ожидается «ключ = значение»"};
    const std::string_view keyText = Trim(content.substr(0, equals));
    const std::string_view value = Trim(content.substr(equals + 1));
    const KeyName* known = nullptr;
    for (const KeyName& k : kKeys)
      if (k.name == keyText) known = &k;
    if (known == nullptr) {
      std::vector<std::string> names;
      for (const KeyName& k : kKeys) names.emplace_back(k.name);
      throw Fault{"неизвестный ключ " + Quoted(keyText) + DidYouMean(keyText, names)};
    }
    // From here on the key's text comes from the constant table, not from the input.
    const std::string_view key = known->name;
    if (value.empty()) throw Fault{std::string(key) + ": нет значения"};
    const auto index = static_cast<std::size_t>(known->key);
    // This stands before the general check for repeated keys because several wires are easily
    // written one per line, like secondaries; the message shows the one-line form.
    if (seen_[index] != 0 && known->key == Key::Wire)
      throw Fault{"wire: ключ уже был в строке " + std::to_string(seen_[index]) +
                  "; все диаметры пишутся в одной строке, по одному на обмотку: «wire = 0.21 0.55 0.55»"};
    // A secondary line may be repeated, since each one adds a winding.
    if (seen_[index] != 0 && known->key != Key::Secondary)
      throw Fault{std::string(key) + ": ключ уже был в строке " + std::to_string(seen_[index])};
    // Set before the value is handled, so a check inside Value that consults seen_ asks about
    // other keys, not this one. For repeated secondaries the first line is kept.
    if (seen_[index] == 0) seen_[index] = line;
    Value(known->key, key, value, line);
    // Recorded after Value has accepted the line, so for a secondary the last field is the index
    // of the winding just added: 0 for the first, 1 for the second. Any other key gets the index
    // of the latest secondary above it, or 0 when there is none yet.
    file_.lines.push_back({line, known->key, std::string(key), std::string(value),
                           file_.secondaries.empty() ? 0 : file_.secondaries.size() - 1});
  }

  // A value a prompt offers on the screens: for them, its text must fit the
  // prompt's field, or the offer would run over the box's border.
  double Offered(std::string_view key, const std::string& word, const ValueRange& range) const {
    // The length is measured on the number as FormatReal writes it, not on the word typed, because
    // the prompt offers the number. For other uses the range is the whole check.
    const double value = Ranged(key, word, range);
    if (use_ == DesignFileUse::Screens && engine::FormatReal(value).size() > static_cast<std::size_t>(range.field))
      throw Fault{std::string(key) + ": запрос на экране показывает не больше " + std::to_string(range.field) +
                  " знаков: " + Quoted(word)};
    return value;
  }

  // Words are split once here for all keys. The catalogue core alone also needs the undivided
  // value.
  void Value(Key which, std::string_view key, std::string_view value, int line) {
    const std::vector<std::string> words = ValueWords(value);
    switch (which) {
      case Key::Core:
      case Key::Window:
      case Key::Ring:
        if (coreLine_ != 0)
          throw Fault{std::string(key) + ": сердечник уже задан в строке " + std::to_string(coreLine_)};
        coreLine_ = line;
        file_.coreLine = line;
        Core(which, key, value, words);
        return;
      case Key::Steel: {
        // A bm line further up has set materialChoice to kOtherMaterial. The opposite order is
        // caught in the Bm case through seen_, so the two keys exclude each other whichever comes
        // first.
        if (file_.materialChoice == engine::kOtherMaterial) throw Fault{"steel: задана и bm"};
        std::string name;
        // The words are joined again with single blanks, so extra blanks inside a steel name do
        // not matter.
        for (const std::string& word : words) name += (name.empty() ? "" : " ") + word;
        for (std::size_t i = 1; i < SteelNames().size(); ++i)
          if (SteelNames()[i] == name) {
            // The position in SteelNames is the material's number itself; the search starts at 1
            // because element 0 is unused.
            file_.materialChoice = static_cast<int>(i);
            return;
          }
        throw Fault{"steel: неизвестная сталь " + Quoted(name) + " (" + SteelNames()[1] + ", " +
                    SteelNames()[2] + " или " + SteelNames()[3] + ")" +
                    DidYouMean(name, {SteelNames().begin() + 1, SteelNames().end()})};
      }
      case Key::Bm:
        // materialChoice cannot be asked here, as it may hold a steel that was merely offered;
        // seen_ tells whether the file itself named one.
        if (seen_[static_cast<std::size_t>(Key::Steel)] != 0) throw Fault{"bm: задана и steel"};
        ExpectWords(key, words, 1, "одно число");
        file_.Bm = Offered(key, words[0], RangeOf(RangedValue::FluxDensity));
        file_.materialChoice = engine::kOtherMaterial;
        return;
      case Key::Frequency:
        ExpectWords(key, words, 1, "одно число");
        file_.frequency = Offered(key, words[0], RangeOf(RangedValue::Frequency));
        return;
      case Key::Lamination:
        ExpectWords(key, words, 1, "одно число");
        file_.laminationThickness = Offered(key, words[0], RangeOf(RangedValue::Lamination));
        return;
      case Key::Primary:
        ExpectWords(key, words, 1, "одно число");
        file_.primaryVoltage = Offered(key, words[0], RangeOf(RangedValue::PrimaryVoltage));
        return;
      case Key::CurrentDensity: {
        if (use_ == DesignFileUse::Screens)
          throw Fault{"current_density: на экранах плотность тока дает сам метод расчета; "
                      "этот ключ принимает vitkomer calc"};
        ExpectWords(key, words, 1, "одно число");
        // Ranged rather than Offered: the screens have refused this key above, so no prompt's
        // field width applies.
        file_.currentDensity = Ranged(key, words[0], RangeOf(RangedValue::CurrentDensity));
        return;
      }
      case Key::Rise: {
        if (use_ == DesignFileUse::Screens)
          throw Fault{"rise: на экранах плотность тока дает сам метод расчета; "
                      "этот ключ принимает vitkomer calc"};
        ExpectWords(key, words, 1, "одно число");
        file_.rise = Ranged(key, words[0], RangeOf(RangedValue::Rise));
        return;
      }
      case Key::Secondary: {
        // A third word that is no number begins a rectifier's form.
        const bool rectifierForm = words.size() > 2 && !engine::IsDecimalText(WithCommaAsPoint(words[2]));
        // Two words are a plain winding and four a rectifier. Three words, or five and more with a
        // third that is no number, get the message with the rectifier's form; "12 2 bridge" lands
        // here. One word, or five numbers, falls to the plain message below.
        if (words.size() != 2 && words.size() != 4 && (words.size() == 3 || rectifierForm))
          throw Fault{"secondary: ожидается напряжение и ток, или для выпрямителя постоянные напряжение и ток, "
                      "схема (bridge, centretap или halfwave) и емкость конденсатора (мкФ)"};
        if (words.size() != 4) ExpectWords(key, words, 2, "напряжение и ток");
        // The 2 stands for the primary and the winding about to be added: with three secondaries
        // stored, the question is whether five windings are accepted.
        if (!engine::WindingCountAccepted(static_cast<int>(file_.secondaries.size()) + 2))
          throw Fault{"secondary: больше " + std::to_string(file_.secondaries.size()) +
                      " вторичных обмоток не бывает"};
        if (words.size() == 4) {
          // Worked out with the frequency known so far. A frequency or diode line may still
          // follow, so Finish works it out again.
          file_.secondaries.push_back(engine::DcSecondary(DcLoadOf(key, words), file_.frequency));
          return;
        }
        // A secondary may be left at 0 V or 0 A, as at its prompts.
        const double voltage = Offered(key, words[0], RangeOf(RangedValue::SecondaryVoltage));
        const double current = Offered(key, words[1], RangeOf(RangedValue::SecondaryCurrent));
        file_.secondaries.emplace_back(voltage, current);
        return;
      }
      case Key::Diode:
        ExpectWords(key, words, 1, "одно число");
        file_.diodeDrop = RangedFrom0(key, words[0], RangeOf(RangedValue::DiodeDrop));
        return;
      case Key::Bobbin:
      case Key::Wire:
      case Key::Layer:
      case Key::Insulation:
        // The first placement line is kept. It marks that placement was asked for, and it is the
        // line to blame when a bobbin thickness that the file never gave does not fit.
        if (placementLine_ == 0) placementLine_ = line;
        Placement(which, key, words, line);
        return;
      case Key::Loss:
      case Key::Grade:
      case Key::LossExponents:
      case Key::BuildingFactor:
      case Key::Ambient:
        SteelKey(which, key, words);
        return;
      case Key::Enamel: {
        ExpectWords(key, words, 1, "марка эмали, 1 или 2");
        const double grade = Ranged(key, words[0], RangeOf(RangedValue::EnamelGrade));
        // A fraction such as 1.5 is refused here at the latest, with the same message as a number
        // out of range; the cast below would otherwise silently drop the fraction.
        if (grade != 1 && grade != 2) throw OutOfRange(key, words[0], RangeOf(RangedValue::EnamelGrade));
        file_.enamelGrade = static_cast<int>(grade);
        return;
      }
      case Key::Leads:
        ExpectWords(key, words, 1, "одно число");
        file_.leads = Ranged(key, words[0], RangeOf(RangedValue::Leads));
        return;
    }
  }

  // A DC secondary: its DC voltage above 0, DC current, circuit and capacitor.
  engine::DcLoad DcLoadOf(std::string_view key, const std::vector<std::string>& words) const {
    // The caller has made sure of four words. The diode's drop is not filled in here, since Finish
    // sets it for all rectifiers.
    engine::DcLoad load;
    load.voltage = Offered(key, words[0], RangeOf(RangedValue::DcVoltage));
    load.current = Offered(key, words[1], RangeOf(RangedValue::SecondaryCurrent));
    const auto named = std::find_if(kCircuitNames.begin(), kCircuitNames.end(),
                                    [&](const CircuitKeywordName& c) { return c.name == words[2]; });
    if (named == kCircuitNames.end())
      throw Fault{std::string(key) + ": неизвестная схема выпрямителя " + Quoted(words[2]) +
                  " (bridge, centretap или halfwave)"};
    load.circuit = named->circuit;
    load.capacitance = Offered(key, words[3], RangeOf(RangedValue::Capacitance));
    return load;
  }

  // None of these values passes through Offered, so the screens' field widths do not limit them.
  void SteelKey(Key which, std::string_view key, const std::vector<std::string>& words) {
    const std::string name(key);
    switch (which) {
      case Key::Loss:
      case Key::Grade: {
        // Both keys fill steelLoss, so whichever comes second is refused, and the message names
        // the first one and its line.
        const Key other = which == Key::Loss ? Key::Grade : Key::Loss;
        if (const int otherLine = seen_[static_cast<std::size_t>(other)]; otherLine != 0)
          throw Fault{name + ": данные стали уже заданы ключом " + (other == Key::Loss ? "loss" : "grade") +
                      " в строке " + std::to_string(otherLine)};
        if (which == Key::Grade) {
          ExpectWords(key, words, 1, "марка стали");
          file_.steelLoss = engine::GradeLossPoint(words[0]);
          if (!file_.steelLoss)
            throw Fault{"grade: марка " + Quoted(words[0]) + " не по форме " + std::string(kGradeForms)};
          // The name is kept beside the loss point derived from it, and not before its form has
          // been accepted.
          file_.grade = words[0];
          return;
        }
        if (words.size() != 2 && words.size() != 3)
          throw Fault{"loss: ожидается потери P (Вт/кг), индукция B (Тл) и частота F (Гц, без нее 50)"};
        // Without a third word the point keeps the frequency it is constructed with.
        engine::SteelLossPoint point;
        // The names "loss P", "loss B" and "loss F" let a message tell which number of the line is
        // at fault.
        point.specificLoss = Ranged("loss P", words[0], RangeOf(RangedValue::SpecificLoss));
        point.fluxDensity = Ranged("loss B", words[1], RangeOf(RangedValue::FluxDensity));
        if (words.size() == 3) point.frequency = Ranged("loss F", words[2], RangeOf(RangedValue::Frequency));
        file_.steelLoss = point;
        return;
      }
      case Key::LossExponents: {
        ExpectWords(key, words, 2, "показатели α (частоты) и β (индукции)");
        double exponents[2];
        for (std::size_t k = 0; k < 2; ++k) {
          // Both words are checked before either is stored; the first is the exponent of
          // frequency, the second that of flux density.
          exponents[k] = Ranged(key, words[k], RangeOf(RangedValue::LossExponent));
        }
        file_.frequencyExponent = exponents[0];
        file_.fluxDensityExponent = exponents[1];
        return;
      }
      case Key::BuildingFactor:
        ExpectWords(key, words, 1, "одно число");
        file_.buildingFactor = Ranged(key, words[0], RangeOf(RangedValue::BuildingFactor));
        return;
      case Key::Ambient:
        ExpectWords(key, words, 1, "одно число");
        // SignedNumber reads the number and the range is checked in a separate step. The field is
        // already set by then, but a Fault discards the whole file.
        file_.ambient = SignedNumber(key, words[0], RangeOf(RangedValue::Ambient));
        if (!engine::InRange(RangeOf(RangedValue::Ambient), file_.ambient))
          throw OutOfRange(key, words[0], RangeOf(RangedValue::Ambient));
        return;
      default:
        return;
    }
  }

  void Core(Key which, std::string_view key, std::string_view value, const std::vector<std::string>& words) {
    if (which == Key::Core) {
      file_.coreKind = CoreKind::Catalogue;
      // The whole value is looked up, blanks included, because a designation is compared as one
      // text. Row 0 means that no row matched.
      file_.catalogueRow = CatalogueRowOfDesignation(value);
      if (file_.catalogueRow == 0) {
        // The full list of designations is built on failure alone, for the suggestion in the
        // message.
        std::vector<std::string> designations;
        for (int row = 1; row <= engine::kLastCatalogueRow; ++row)
          designations.push_back(DesignationOfCatalogueRow(row));
        throw Fault{"core: нет в каталоге сердечника " + Quoted(value) +
                    " (все сердечники каталога выводит vitkomer cores --all по файлу без этой строки)" +
                    DidYouMean(value, designations)};
      }
      return;
    }
    if (which == Key::Window) {
      ExpectWords(key, words, 5, "тип и размеры y y1 b h (мм)");
      file_.coreKind = CoreKind::Window;
      // The type name is the first word, so it cannot contain a blank: a second word would be
      // taken for y and upset the count of five.
      file_.customCoreType = TypeName(key, words[0], engine::kWindowTypeNameWidth);
      file_.y = Offered(std::string(key) + " y", words[1], RangeOf(RangedValue::Dimension));
      file_.y1 = Offered(std::string(key) + " y1", words[2], RangeOf(RangedValue::Dimension));
      file_.b = Offered(std::string(key) + " b", words[3], RangeOf(RangedValue::Dimension));
      file_.h = Offered(std::string(key) + " h", words[4], RangeOf(RangedValue::Dimension));
      // Finish quotes this text if the bobbin turns out too thick for the window.
      windowHeightText_ = words[4];
      // Tested once both sizes are known. By the limit in the message, a y of 20 allows a y1 of up
      // to 60.
      if (engine::StackTooThick(file_.y, file_.y1)) throw Fault{"window: толщина y1 больше трёх ширин y (нужно y1/y <= 3)"};
      return;
    }
    // Value passes three keys to this method, so what is left here is a ring. Its hole d is
    // written before its outer diameter D.
    ExpectWords(key, words, 4, "тип и размеры d D b (мм)");
    file_.coreKind = CoreKind::Ring;
    file_.customCoreType = TypeName(key, words[0], engine::kRingTypeNameWidth);
    file_.d = Offered(std::string(key) + " d", words[1], RangeOf(RangedValue::Dimension));
    ringHoleText_ = words[1];
    file_.D = Offered(std::string(key) + " D", words[2], RangeOf(RangedValue::Dimension));
    file_.b = Offered(std::string(key) + " b", words[3], RangeOf(RangedValue::Dimension));
    if (engine::OuterDiameterBelowInner(file_.D, file_.d)) throw Fault{"ring: внешний диаметр D меньше внутреннего d"};
  }

  void Placement(Key which, std::string_view key, const std::vector<std::string>& words, int line) {
    if (which == Key::Wire) {
      // The number of diameters cannot be judged yet, as secondary lines may follow. Finish
      // compares it with the windings and reports a mismatch at this line.
      wireLine_ = line;
      for (const std::string& word : words)
        file_.realWireDiameters.push_back(Offered(key, word, RangeOf(RangedValue::Wire)));
      return;
    }
    // The remaining three placement keys each take a single number.
    ExpectWords(key, words, 1, "одно число");
    if (which == Key::Bobbin) {
      bobbinLine_ = line;
      // Whether it leaves room in the window is known once the core is.
      file_.bobbinThickness = Offered(key, words[0], RangeOf(RangedValue::Bobbin));
      // Stays empty when the file has no bobbin line; the messages in Finish then print the
      // thickness in use instead.
      bobbinText_ = words[0];
    } else if (which == Key::Layer) {
      file_.layerInsulation = Offered(key, words[0], RangeOf(RangedValue::LayerInsulation));
    } else {
      file_.windingInsulation = Offered(key, words[0], RangeOf(RangedValue::WindingInsulation));
    }
  }

  // What only the whole file tells.
  void Finish(int& line) {
    // The line is passed by reference so that a check can point it at the guilty line before
    // throwing. A fault that belongs to no single line, such as a file without secondaries, is
    // reported at the last line.
    const int lastLine = line;
    if (file_.secondaries.empty()) throw Fault{"нет ни одной строки secondary"};
    // The diode's drop holds for every rectifier, wherever its line stands.
    for (engine::Secondary& secondary : file_.secondaries)
      if (secondary.dc) {
        // The frequency line may also stand below the secondary, so the winding is worked out
        // again from its DC load with the final frequency. This comes before the load check below,
        // which reads the resulting voltage and current.
        secondary.dc->diodeDrop = file_.diodeDrop;
        secondary = engine::DcSecondary(*secondary.dc, file_.frequency);
      }
    // Other uses accept a file whose windings are all at 0 V or 0 A; here at least one must have
    // both above 0.
    if (use_ == DesignFileUse::Capacity &&
        std::none_of(file_.secondaries.begin(), file_.secondaries.end(),
                     [](const engine::Secondary& s) { return s.voltage > 0 && s.current > 0; }))
      throw Fault{"secondary: нет нагрузки: нужна обмотка с напряжением и током больше 0"};
    // The rise sizes the current density by the heat: it needs the steel's
    // loss, and leaves no current density to choose.
    const int riseLine = seen_[static_cast<std::size_t>(Key::Rise)];
    if (riseLine != 0) {
      const int densityLine = seen_[static_cast<std::size_t>(Key::CurrentDensity)];
      if (densityLine != 0) {
        line = std::max(riseLine, densityLine);
        throw Fault{riseLine > densityLine
                        ? "rise: плотность тока уже задана ключом current_density в строке " + std::to_string(densityLine)
                        : "current_density: плотность тока подбирается по ключу rise в строке " + std::to_string(riseLine)};
      }
      if (!file_.steelLoss) {
        line = riseLine;
        throw Fault{"rise: перегрев считается по потерям в стали: нужен ключ loss или grade"};
      }
      // A rectifier's winding is worked in passes of its own current density.
      if (std::any_of(file_.secondaries.begin(), file_.secondaries.end(),
                      [](const engine::Secondary& s) { return s.dc.has_value(); })) {
        line = riseLine;
        throw Fault{"rise: с обмотками на выпрямитель расчет по перегреву не ведется"};
      }
    }
    // Only cores goes without a core; it reads one by the same rules when the
    // file gives it, and then tries the catalogue's instead.
    const bool haveCore = coreLine_ != 0;
    if (!haveCore && use_ != DesignFileUse::Cores)
      throw Fault{"нет сердечника: нужна строка core, window или ring"};
    // Without a placement key the checks below do not apply, and a default thickness that would
    // not fit is no fault.
    if (placementLine_ == 0) return;
    file_.placement = true;
    // Asked of the core itself rather than of coreKind, because a catalogue core may be a ring as
    // well. The test of haveCore comes first so that no core is formed from a file that gives
    // none.
    const bool ring = haveCore && engine::IsRing(CoreOfFile(file_));
    // On a ring the bobbin is the wrap round the core, offered thinner.
    if (ring && bobbinLine_ == 0) file_.bobbinThickness = engine::kStartWrapThickness;
    // One more than the secondaries, for the primary: two secondaries need three diameters. A file
    // may also leave the wire line out altogether.
    const std::size_t windings = file_.secondaries.size() + 1;
    if (wireLine_ != 0 && file_.realWireDiameters.size() != windings) {
      line = wireLine_;
      throw Fault{"wire: число диаметров " + std::to_string(file_.realWireDiameters.size()) +
                  " не равно числу обмоток " + std::to_string(windings)};
    }
    if (ring) {
      const engine::Core core = CoreOfFile(file_);
      // The thickness tested may be the default wrap set above, so this has to follow that
      // assignment.
      if (!engine::WrapThicknessFits(core.d, file_.bobbinThickness)) {
        // Without a bobbin line the first placement line is reported, since that line brought the
        // check about.
        line = bobbinLine_ != 0 ? bobbinLine_ : placementLine_;
        const std::string wrap =
            bobbinText_.empty() ? cp866::ToUtf8(engine::FormatReal(file_.bobbinThickness)) : bobbinText_;
        // A catalogue ring has no hole size typed in the file, so its diameter is formatted, and
        // converted because these messages are UTF-8.
        const std::string hole = file_.coreKind == CoreKind::Ring ? ringHoleText_
                                                                  : cp866::ToUtf8(engine::FormatReal(core.d));
        throw Fault{"bobbin: изоляция кольца " + wrap + " мм не оставляет отверстия диаметром " + hole + " мм"};
      }
    } else if (haveCore) {
      // Reached when a core is given and is no ring; with no core there is no window height to
      // compare with.
      const engine::Core core = CoreOfFile(file_);
      if (!engine::BobbinThicknessFits(core.h, file_.bobbinThickness)) {
        line = bobbinLine_ != 0 ? bobbinLine_ : placementLine_;
        // The numbers as written: a printed one would lose what lies below its last decimal.
        const std::string bobbin =
            bobbinText_.empty() ? cp866::ToUtf8(engine::FormatReal(file_.bobbinThickness)) : bobbinText_;
        // As with the ring, the typed height is quoted for a window core and a formatted one for a
        // catalogue core.
        const std::string height = file_.coreKind == CoreKind::Window ? windowHeightText_
                                                                      : cp866::ToUtf8(engine::FormatReal(core.h));
        throw Fault{"bobbin: каркас " + bobbin + " мм не оставляет места в окне высотой " + height + " мм"};
      }
    }
    line = lastLine;
  }

  // Which value makes a figure infinite or no number: of the lines that
  // alone, given an ordinary value, would bring every figure back, the one
  // farthest from ordinary magnitudes (the first of equals). When it takes
  // more than one line, the farthest of all.

  DesignFileUse use_;
  DesignFile file_;
  // The line on which each key was first met, indexed by DesignKey; 0 while it has not been met.
  std::array<int, kKeys.size()> seen_{};
  // The line of whichever core key was given: core, window or ring.
  int coreLine_ = 0;
  int placementLine_ = 0;
  int wireLine_ = 0;
  int bobbinLine_ = 0;
  std::string bobbinText_;        // as written
  std::string windowHeightText_;  // as written
  std::string ringHoleText_;      // as written
};

}  // namespace

DesignFileResult ParseDesignFile(std::string_view utf8Text, DesignFileUse use) {
  // A new parser for each call, so nothing carries over from one text to the next.
  return Parser(use).Parse(utf8Text);
}

// Runs of blanks count as one separator and never produce an empty word: "  12   0.5 " gives "12"
// and "0.5", and a blank text gives no words. The words are copies, so they do not depend on the
// text passed in.
std::vector<std::string> ValueWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    // After trailing blanks start already equals the end of the text, and nothing is added.
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

// The view points into the constant table and stays valid for the whole run.
std::string_view CircuitKeyword(engine::RectifierCircuit circuit) {
  for (const CircuitKeywordName& named : kCircuitNames)
    if (named.circuit == circuit) return named.name;
  // Empty for a circuit that the table does not name.
  return {};
}
