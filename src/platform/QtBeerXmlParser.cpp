/*
 * Turns the bytes of a BeerXML 1.0 file into recipes, in two passes over the same data. The first,
 * survey, only looks at the structure, so that entity declarations and deep nesting are refused
 * before a recipe is read, and files with several top-level sections can be wrapped into one root.
 * The second walks to each RECIPE element and lets RecipeReader collect its fields as plain text,
 * which kbh::brewFromBeerXml converts. Both RecipeReader and the loop in parse move one shared
 * QXmlStreamReader forward, so each reading method must stop exactly at the end tag of its
 * element.
 */
#include "platform/QtBeerXmlParser.h"

#include <functional>
#include <initializer_list>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringConverter>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "kbh/BeerXmlRecipe.h"

namespace treberon {
namespace {

// No recipe needs more: RECIPES, RECIPE, MASH, MASH_STEPS, MASH_STEP, a
// field; a few more levels for a wrapping section.
constexpr int kMaxDepth = 16;

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

// What a first pass over the file finds, before any recipe is read.
struct Survey {
  bool entities = false;
  bool tooDeep = false;
  bool severalRoots = false;  // top-level sections one after the other
  bool recipe = false;        // an element RECIPE
  QString otherCaseRecipe;    // "Recipe" or "recipe" (BeerXML 2 and others)
  QString root;
};

// Stops at the first finding that settles the matter, so the fields describe only the part read up
// to there. parse therefore surveys again after wrapping sections: the first run never saw the
// later ones.
Survey survey(const QByteArray& bytes) {
  Survey s;
  QXmlStreamReader xml(bytes);
  int depth = 0;
  int roots = 0;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    // The reader offers the declarations while it stands on the DTD token. A DTD that declares no
    // entities passes.
    if (token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty()) {
      s.entities = true;
      return s;
    }
    if (token == QXmlStreamReader::Invalid) {
      // An error outside all elements, after a root has closed, is content following that root. An
      // error inside an element has depth above 0 and is left for the second pass to report with
      // its line.
      s.severalRoots = depth == 0 && roots > 0 && xml.error() == QXmlStreamReader::NotWellFormedError;
      return s;
    }
    if (token == QXmlStreamReader::EndElement) --depth;
    if (token != QXmlStreamReader::StartElement) continue;
    // The root has depth 1, so 16 nested elements pass and the 17th stops the survey.
    if (++depth > kMaxDepth) {
      s.tooDeep = true;
      return s;
    }
    if (depth == 1 && roots++ == 0) s.root = xml.name().toString();
    if (xml.name() == u"RECIPE") s.recipe = true;
    else if (xml.name().compare(u"recipe", Qt::CaseInsensitive) == 0) s.otherCaseRecipe = xml.name().toString();
  }
  return s;
}

// The file as UTF-8 without its XML declaration: for a UTF-16 file, and to
// put several sections into one.
QByteArray asUtf8(const QByteArray& bytes) {
  QString decoded;
  // Without an expected first character, encodingForData goes by a byte order mark alone; files
  // lacking one are judged by their declaration below.
  if (const auto bom = QStringConverter::encodingForData(bytes)) {
    decoded = QStringDecoder(*bom).decode(bytes);
  } else {
    static const QRegularExpression declared(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    // The declaration is ASCII in the encodings that get here without a mark, so reading the first
    // 200 bytes as Latin-1 is enough to find the name.
    const auto match = declared.match(QString::fromLatin1(bytes.left(200)));
    QStringDecoder decoder(match.hasMatch() ? match.captured(1).toLatin1().constData() : "UTF-8");
    // A name Qt has no decoder for falls back to Latin-1, which gives a character for every byte.
    decoded = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
  }
  // A mark left in front would keep the test for the declaration from matching.
  if (decoded.startsWith(QChar(0xFEFF))) decoded.remove(0, 1);
  // The declaration has to go: it may name the old encoding, which no longer fits the UTF-8 bytes,
  // and inside a wrapping element it would not be well-formed. One without an end takes the whole
  // text with it.
  if (decoded.startsWith(u"<?xml")) {
    const auto end = decoded.indexOf(u"?>");
    decoded.remove(0, end < 0 ? decoded.size() : end + 2);
  }
  return decoded.toUtf8();
}

// Reads one recipe at a time from a reader it does not own. Each method starts on the start tag of
// its element and returns on the matching end tag, or earlier on an error, which it leaves in the
// reader for parse to check.
class RecipeReader {
 public:
  explicit RecipeReader(QXmlStreamReader& xml) : xml_(xml) {}

  // Reads the children of the current RECIPE into the recipe.
  kbh::BeerXmlRecipeText readRecipe() {
    kbh::BeerXmlRecipeText recipe;
    // readNextStartElement returns false at the parent's end tag or on an error. Each branch must
    // therefore consume its child completely, or the child's end tag would be taken for the end of
    // the recipe. Repeated HOPS or MISCS sections add to the same list; a repeated NAME replaces
    // the earlier one.
    while (xml_.readNextStartElement()) {
      const auto name = xml_.name();
      if (name == u"NAME") recipe.name = fieldText();
      else if (name == u"BOIL_TIME") recipe.boilTime = fieldText();
      else if (name == u"HOPS") readList(u"HOP", [&] { recipe.hops.push_back(readHop()); });
      else if (name == u"MISCS") readList(u"MISC", [&] { recipe.miscs.push_back(readMisc()); });
      else if (name == u"MASH") readMash(recipe);
      else xml_.skipCurrentElement();
    }
    return recipe;
  }

 private:
  template <typename Read>
  void readList(QStringView item, Read read) {
    while (xml_.readNextStartElement()) {
      if (xml_.name() == item) read();
      else xml_.skipCurrentElement();
    }
  }

  // The text of the current element and of all inside it, read in one
  // loop: the depth of the file costs no stack.
  std::string fieldText() {
    QString text;
    // level counts the open elements, starting with the current one. For <NAME>Pale
    // <b>Ale</b></NAME> it goes 1, 2, 1, 0 and the text is "Pale Ale".
    for (int level = 1; level > 0;) {
      switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement: ++level; break;
        case QXmlStreamReader::EndElement: --level; break;
        case QXmlStreamReader::Characters: text += xml_.text(); break;
        case QXmlStreamReader::Invalid:
        // The text so far is returned even though the file broke off; parse sees the error and
        // drops the recipe.
        case QXmlStreamReader::EndDocument: return utf8(text);
        case QXmlStreamReader::NoToken:
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction: break;
      }
    }
    return utf8(text);
  }

  void readMash(kbh::BeerXmlRecipeText& recipe) {
    while (xml_.readNextStartElement()) {
      if (xml_.name() == u"MASH_STEPS") readList(u"MASH_STEP", [&] { recipe.steps.push_back(readStep()); });
      else xml_.skipCurrentElement();
    }
  }

  struct Field {
    QStringView tag;
    std::function<void(std::string)> take;
  };
  // Reads the children of the current element: each named one into its
  // field, the others skipped.
  void readFields(std::initializer_list<Field> fields) {
    while (xml_.readNextStartElement()) {
      const Field* field = nullptr;
      for (const Field& f : fields) {
        if (xml_.name() == f.tag) field = &f;
      }
      if (field == nullptr) {
        xml_.skipCurrentElement();
        continue;
      }
      // fieldText must run for the reader to move past the element. If a tag occurs twice, the
      // later text wins.
      field->take(fieldText());
    }
  }

  // The function holds a reference, so the target must outlive the readFields call; the callers
  // pass members of a local they return afterwards.
  static std::function<void(std::string)> into(std::string& target) {
    return [&target](std::string v) { target = std::move(v); };
  }
  // An absent element leaves the optional as it was, while an empty one sets it to an empty
  // string.
  static std::function<void(std::string)> into(std::optional<std::string>& target) {
    return [&target](std::string v) { target = std::move(v); };
  }

  kbh::BeerXmlStep readStep() {
    kbh::BeerXmlStep step;
    readFields({{u"NAME", into(step.name)}, {u"TYPE", into(step.type)}, {u"STEP_TEMP", into(step.stepTemp)},
                {u"STEP_TIME", into(step.stepTime)}, {u"INFUSE_AMOUNT", into(step.infuseAmount)},
                {u"INFUSE_TEMP", into(step.infuseTemp)}, {u"DECOCTION_AMT", into(step.decoctionAmount)}});
    return step;
  }

  kbh::BeerXmlHop readHop() {
    kbh::BeerXmlHop hop;
    readFields({{u"NAME", into(hop.name)}, {u"USE", into(hop.use)}, {u"AMOUNT", into(hop.amountKg)},
                {u"TIME", into(hop.time)}});
    return hop;
  }

  kbh::BeerXmlMisc readMisc() {
    kbh::BeerXmlMisc misc;
    readFields({{u"NAME", into(misc.name)}, {u"USE", into(misc.use)}, {u"AMOUNT", into(misc.amount)},
                {u"AMOUNT_IS_WEIGHT", into(misc.amountIsWeight)}, {u"TIME", into(misc.time)}});
    return misc;
  }

  QXmlStreamReader& xml_;
};

}  // namespace

kbh::BeerXmlRecipes QtBeerXmlParser::parse(std::string_view raw) {
  kbh::BeerXmlRecipes result;
  QByteArray bytes(raw.data(), static_cast<qsizetype>(raw.size()));
  // A UTF-8 mark needs no conversion; other marks, such as those of UTF-16, do.
  if (const auto bom = QStringConverter::encodingForData(bytes); bom && *bom != QStringConverter::Utf8) {
    bytes = asUtf8(bytes);
  }
  Survey found = survey(bytes);
  if (found.severalRoots) {
    // The wrapper brings no line break of its own, which would shift the line number in the error
    // text below. It does count as one level towards kMaxDepth.
    bytes = "<SECTIONS>" + asUtf8(bytes) + "</SECTIONS>";
    found = survey(bytes);
  }
  if (found.entities) {
    result.error = "Die BeerXML-Datei deklariert Entitäten; solche Dateien werden nicht gelesen.";
    return result;
  }
  if (found.tooDeep) {
    result.error = "Die BeerXML-Datei ist tiefer verschachtelt (mehr als " + std::to_string(kMaxDepth) +
                   " Ebenen), als ein Rezept es braucht, und wird nicht gelesen.";
    return result;
  }
  QXmlStreamReader xml(bytes);
  RecipeReader reader(xml);
  while (!xml.atEnd() && !xml.hasError()) {
    // RECIPE is accepted at whatever depth it stands, so neither the wrapper nor a missing RECIPES
    // matters.
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"RECIPE") continue;
    const auto text = reader.readRecipe();
    // A recipe cut short by an error is dropped; those completed before it stay in the result
    // beside the error text.
    if (xml.hasError()) break;
    std::vector<std::string> notices;
    // The number passed counts from 1: with two recipes stored, the next gets 3. Each recipe adds
    // one entry to notices, even an empty one, so both lists share their index.
    result.recipes.push_back(kbh::brewFromBeerXml(text, result.recipes.size() + 1, notices));
    result.notices.push_back(std::move(notices));
  }
  if (xml.hasError()) {
    result.error = "Die BeerXML-Datei ist fehlerhaft (Zeile " + std::to_string(xml.lineNumber()) +
                   "): " + utf8(xml.errorString());
  } else if (!found.recipe && found.root != u"RECIPES") {
    result.error = !found.otherCaseRecipe.isEmpty()
                       ? "Die Datei ist kein BeerXML 1.0 (Element „" + utf8(found.otherCaseRecipe) +
                             "“, etwa BeerXML 2): bitte das Rezept als BeerXML 1.0 ausgeben."
                       : "Die XML-Datei enthält kein BeerXML-Rezept (kein Element RECIPE; Wurzelelement „" +
                             utf8(found.root) + "“).";
  }
  return result;
}

}  // namespace treberon
