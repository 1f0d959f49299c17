/*
 * Turns BeerXML bytes into brews in one forward pass of a stream reader that parse and
 * RecipeReader share. parse looks for RECIPES, gathers each RECIPE as plain text fields and has
 * brewFromBeerXml convert them. The helpers start on an open element and leave the reader at its
 * end tag, which keeps the nested loops in step. An XML error ends these loops; parse then sets
 * the error text, while recipes finished earlier stay in the result.
 */
#include "platform/QtBeerXmlParser.h"

#include <initializer_list>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include "kbh/BeerXmlRecipe.h"

namespace treberon {
namespace {

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

class RecipeReader {
 public:
  explicit RecipeReader(QXmlStreamReader& xml) : xml_(xml) {}

  // Reads the children of the current element into the recipe; false when
  // the XML ended or broke.
  kbh::BeerXmlRecipeText readRecipe() {
    kbh::BeerXmlRecipeText recipe;
    // Each branch must consume its child up to the end tag. Otherwise the loop would step into the
    // child and take the child's end tag for that of RECIPE.
    while (xml_.readNextStartElement()) {
      const auto name = xml_.name();
      // IncludeChildElements takes in the text of nested markup, where the default behaviour would
      // raise an error and end the whole parse.
      if (name == u"NAME") recipe.name = utf8(xml_.readElementText(QXmlStreamReader::IncludeChildElements));
      else if (name == u"BOIL_TIME") recipe.boilTime = utf8(xml_.readElementText(QXmlStreamReader::IncludeChildElements));
      else if (name == u"HOPS") readList(u"HOP", [&] { recipe.hops.push_back(readHop()); });
      else if (name == u"MASH") readMash(recipe);
      else xml_.skipCurrentElement();
    }
    return recipe;
  }

  template <typename Read>
  void readList(QStringView item, Read read) {
    while (xml_.readNextStartElement()) {
      if (xml_.name() == item) read();
      else xml_.skipCurrentElement();
    }
  }

 private:
  void readMash(kbh::BeerXmlRecipeText& recipe) {
    while (xml_.readNextStartElement()) {
      if (xml_.name() == u"MASH_STEPS") readList(u"MASH_STEP", [&] { recipe.steps.push_back(readStep()); });
      else xml_.skipCurrentElement();
    }
  }

  struct Field {
    QStringView tag;
    std::string* value;
  };
  // Reads the children of the current element: each named one into its
  // field, the others skipped.
  void readFields(std::initializer_list<Field> fields, bool trimmed) {
    while (xml_.readNextStartElement()) {
      const Field* field = nullptr;
      for (const Field& f : fields) {
        if (xml_.name() == f.tag) field = &f;
      }
      if (field == nullptr) {
        xml_.skipCurrentElement();
        continue;
      }
      // A tag that occurs twice overwrites the earlier text, and a missing one leaves its field as
      // constructed.
      const QString text = xml_.readElementText(QXmlStreamReader::IncludeChildElements);
      *field->value = utf8(trimmed ? text.trimmed() : text);
    }
  }

  kbh::BeerXmlStep readStep() {
    kbh::BeerXmlStep step;
    readFields({{u"NAME", &step.name}, {u"TYPE", &step.type}, {u"STEP_TEMP", &step.stepTemp},
                {u"STEP_TIME", &step.stepTime}},
               false);
    return step;
  }

  kbh::BeerXmlHop readHop() {
    kbh::BeerXmlHop hop;
    // Hop texts are trimmed, so a USE of " Boil " arrives as "Boil"; step texts keep their blanks.
    readFields({{u"NAME", &hop.name}, {u"USE", &hop.use}, {u"AMOUNT", &hop.amountKg}, {u"TIME", &hop.time}}, true);
    return hop;
  }

  QXmlStreamReader& xml_;
};

}  // namespace

kbh::BeerXmlRecipes QtBeerXmlParser::parse(std::string_view bytes) {
  kbh::BeerXmlRecipes result;
  QXmlStreamReader xml(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  RecipeReader reader(xml);
  bool sawRecipes = false;
  while (!xml.atEnd() && !xml.hasError()) {
    const auto token = xml.readNext();
    // The DTD token comes before the root element, so the refusal happens before any recipe is
    // read. A DOCTYPE without entities passes.
    if (token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty()) {
      result.error = "Die BeerXML-Datei deklariert Entitäten; solche Dateien werden nicht gelesen.";
      return result;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"RECIPES") {
      sawRecipes = true;
      reader.readList(u"RECIPE", [&] {
        const auto text = reader.readRecipe();
        // After an error readRecipe returns what it had so far; the test keeps such a half-read
        // recipe out of the result.
        if (!xml.hasError()) {
          std::vector<std::string> notices;
          // The number passed is the recipe's position counted from 1: with two recipes stored,
          // the next one gets 3. Its notices are pushed along with it, so both lists keep the same
          // index.
          result.recipes.push_back(kbh::brewFromBeerXml(text, result.recipes.size() + 1, notices));
          result.notices.push_back(std::move(notices));
        }
      });
    } else if (!sawRecipes) {
      // Reached when the root element is something else, for example a bare RECIPE. The raised
      // error ends the loop and is reported below like broken XML.
      xml.raiseError(QStringLiteral("kein Element RECIPES"));
    }
  }
  if (xml.hasError()) {
    result.error = "Die BeerXML-Datei ist fehlerhaft (Zeile " + std::to_string(xml.lineNumber()) +
                   "): " + utf8(xml.errorString());
  }
  return result;
}

}  // namespace treberon
