// The small pictures: their ground tells the state, their symbol stands out
// and has its colour, and no two of them are the same picture.
#include "ExpectedAssets.h"
#include "GeneratorRun.h"
#include "PixelProbe.h"

#include <QColor>
#include <QImage>
#include <QSet>

#include <cstdlib>

namespace {

class PicturesTest : public GeneratedAssets {
protected:
  QImage picture(const QString& name) const {
    const QImage image(pathOf(QStringLiteral("Graphics/") + name));
    // EXPECT rather than ASSERT, as the function returns a value; after a failure the caller goes
    // on with a null image.
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    return image;
  }
};

// `ground` is the hue a case expects. The glyph test reuses the struct and puts the hue of the
// symbol there instead.
struct GroundCase {
  const char* name;
  Hue ground;
};

TEST_F(PicturesTest, GroundColourTellsTheState) {
  const GroundCase cases[] = {
      {"Feuer-ein.bmp", Hue::Green},         {"Feuer-aus.bmp", Hue::Orange},
      {"Ruehrwerk-ein.bmp", Hue::Green},     {"Ruehrwerk-aus.bmp", Hue::Orange},
      {"Pumpe-ein.bmp", Hue::Green},         {"Pumpe-aus.bmp", Hue::Orange},
      {"K\u00FChlung-ein.bmp", Hue::Green},  {"K\u00FChlung-aus.bmp", Hue::Orange},
      {"Alarm-ein.bmp", Hue::Green},         {"Alarm-aus.bmp", Hue::Orange},
      {"Automatik-inaktiv.bmp", Hue::Neutral}, {"Automatik-aktiv.bmp", Hue::Green},
      {"Automatik-pause.bmp", Hue::Yellow},  {"Automatik-timer.bmp", Hue::Blue},
  };
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = picture(QString::fromUtf8(c.name));
    const Hue ground = c.ground;
    // The symbol and its edges have other colours, so the hue has to hold for more than half of
    // the pixels, not for all.
    EXPECT_GT(shareOf(image, [ground](QRgb p) { return hueOf(p) == ground; }), 0.5)
        << "most of the picture should be " << ground;
    // Neutral alone would also let a white ground pass, hence the limit on lightness.
    if (ground == Hue::Neutral) {
      EXPECT_LT(QColor(mostFrequentColour(image)).lightness(), 200) << "grey, not white";
    }
  }
}

TEST_F(PicturesTest, EverySymbolStandsOutFromItsGround) {
  for (const QString& name : loadPictureNames() + statusPictureNames() + glyphNames() +
                                 QStringList{QStringLiteral("Warnung85.bmp")}) {
    SCOPED_TRACE(name.toStdString());
    const QImage image = picture(name);
    const QColor ground(mostFrequentColour(image));
    // A pixel belongs to the symbol when its three channel differences from the ground add up to
    // more than 90. On a ground of 200,200,200 a pixel of 170,170,170 gives exactly 90 and does
    // not count; 169,170,170 gives 91 and does.
    const double symbolShare = shareOf(image, [&ground](QRgb p) {
      const QColor c(p);
      return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                 std::abs(c.blue() - ground.blue()) > 90;
    });
    // Too small a share means a symbol that is missing or too faint, too large a one a symbol that
    // crowds out its ground. For a glyph of 24 by 24 the bounds are 58 and 431 of 576 pixels.
    EXPECT_GT(symbolShare, 0.10);
    EXPECT_LT(symbolShare, 0.75);
  }
}

TEST_F(PicturesTest, GlyphsSitOnTheButtonFaceInTheirColour) {
  const GroundCase symbolColours[] = {
      {"play.bmp", Hue::Green},      {"Multiplay.bmp", Hue::Green},   {"Glyph-plus.bmp", Hue::Green},
      {"Glyph-stop.bmp", Hue::Red},  {"Glyph-minus.bmp", Hue::Red},   {"Feuer.bmp", Hue::Red},
      {"Eis.bmp", Hue::Blue},        {"Glyph-zurueck.bmp", Hue::Blue}, {"Glyph-vor.bmp", Hue::Blue},
      {"Glyph-pause.bmp", Hue::Yellow},
  };
  for (const GroundCase& c : symbolColours) {
    SCOPED_TRACE(c.name);
    const QImage image = picture(QString::fromUtf8(c.name));
    // The bottom-left pixel is taken as the button face and must also be the most frequent colour,
    // so a symbol that reaches into that corner fails here.
    const QRgb face = image.pixel(0, image.height() - 1);
    EXPECT_EQ(mostFrequentColour(image), face) << "the bottom-left pixel is the ground";
    EXPECT_EQ(hueOf(face), Hue::Neutral);
    EXPECT_GT(QColor(face).lightness(), 220);
    // With the face left out, the most frequent colour is the main colour of the symbol.
    EXPECT_EQ(hueOf(mostFrequentColourBesides(image, face)), c.ground);
  }
}

TEST_F(PicturesTest, NoTwoPicturesAreAlike) {
  QSet<QByteArray> seen;
  for (const QString& name : loadPictureNames() + statusPictureNames() + glyphNames()) {
    const QImage image = picture(name);
    // The constructor copies the pixels, so the key outlives the image of this round. Only exact
    // repeats are found: one differing pixel makes two pictures different, and a 24-pixel glyph
    // can never equal a 48-pixel picture.
    const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    EXPECT_FALSE(seen.contains(pixels)) << name.toStdString() << " repeats an earlier picture";
    seen.insert(pixels);
  }
}

TEST_F(PicturesTest, WarningShowsAYellowTriangleOverDarkText) {
  const QImage image = picture(QStringLiteral("Warnung85.bmp"));
  // Rows 0 to 79 hold the triangle and rows 84 to 119 the lettering; the four rows between belong
  // to neither, so the border cannot blur the shares.
  const QImage triangle = image.copy(0, 0, 120, 80);
  const QImage text = image.copy(0, 84, 120, 36);
  EXPECT_GT(shareOf(triangle, [](QRgb p) { return hueOf(p) == Hue::Yellow; }), 0.25);
  EXPECT_GT(shareOf(text, isInk), 0.08);
  // Yellow may fill less than 1 % of the text strip, at most 43 of its 4320 pixels, so the
  // triangle must end above the lettering.
  EXPECT_LT(shareOf(text, [](QRgb p) { return hueOf(p) == Hue::Yellow; }), 0.01);
}

} // namespace

namespace {

// The program's icon: the same drawing at every size, on a clear ground, and
// an SVG of the same shapes.
TEST_F(PicturesTest, ProgramIconIsOneDrawingAtEverySizeOnAClearGround) {
  for (int size : {48, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage icon = picture(QStringLiteral("treberon-%1.png").arg(size));
    ASSERT_EQ(icon.size(), QSize(size, size));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0) << "corner is clear";
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
    // The copper kettle fills the lower middle, the red thermometer bulb sits in it.
    EXPECT_EQ(hueOf(icon.pixel(size * 80 / 256, size * 200 / 256)), Hue::Orange);
    // Positions are given on a grid of 256 and scaled to each size. Multiplying before dividing
    // matters in whole numbers: at size 48 this is 48 * 166 / 256 = 31 and 48 * 186 / 256 = 34,
    // while 166 / 256 alone would be 0.
    EXPECT_EQ(hueOf(icon.pixel(size * 166 / 256, size * 186 / 256)), Hue::Red);
  }
  const QByteArray svg = readBytes(pathOf(QStringLiteral("Graphics/treberon.svg")));
  EXPECT_TRUE(svg.startsWith("<?xml"));
  // The SVG is checked as text and never drawn; its view box is the same grid of 256 that the
  // positions above use.
  EXPECT_TRUE(svg.contains("viewBox=\"0 0 256 256\""));
  // As many shapes as the PNG shows: the kettle, the mash, the thermometer...
  EXPECT_GE(svg.count("<rect") + svg.count("<ellipse"), 8);
  // trimmed allows for a line break at the end; a file cut short fails.
  EXPECT_TRUE(svg.trimmed().endsWith("</svg>"));
}

}  // namespace
