/*
 * Turns a date and time into line text by editing the locale's own format strings before Qt
 * formats with them. Both edits run through rewriteFormat, which copies quoted literals unchanged,
 * so a letter inside quotes is never taken for a format letter.
 */
#include "Timestamp.h"

namespace fuehlwerk {
namespace {

// Rewrites each run of one letter outside quoted text by replace(letter, run, text so far).
template <typename Replace>
QString rewriteFormat(const QString& format, Replace replace) {
  QString result;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format.at(i);
    if (c == u'\'') {
      // A doubled quote toggles twice and leaves the state as it was.
      quoted = !quoted;
      result.append(c);
      ++i;
      continue;
    }
    qsizetype run = 1;
    while (i + run < format.size() && format.at(i + run) == c) ++run;
    const QString token = format.mid(i, run);
    // The result goes along as well, so a replacement can also trim what was written before it.
    result.append(quoted ? token : replace(c, token, result));
    i += run;
  }
  return result;
}

QString withFourDigitYear(const QString& dateFormat) {
  return rewriteFormat(dateFormat, [](QChar c, const QString& token, QString&) {
    // Only a run of exactly two counts: "dd.MM.yy" becomes "dd.MM.yyyy", while "yyyy" stays.
    return (c == u'y' && token.size() == 2) ? QStringLiteral("yyyy") : token;
  });
}

QString withoutTimeZone(const QString& timeFormat) {
  const QString stripped = rewriteFormat(timeFormat, [](QChar c, const QString& token, QString& before) {
    // The blanks before the zone go with it: "HH:mm:ss t" becomes "HH:mm:ss".
    if (c != u't') return token;
    while (before.endsWith(u' ')) before.chop(1);
    return QString();
  });
  // A zone at the front leaves its following blank behind, which goes here.
  return stripped.trimmed();
}

}  // namespace

QString formatTimestamp(const QDateTime& when, const QLocale& locale) {
  const QString date = locale.toString(when.date(), withFourDigitYear(locale.dateFormat(QLocale::ShortFormat)));
  if (when.time().msecsSinceStartOfDay() == 0) return date;
  return date + u' ' + locale.toString(when.time(), withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString SystemTimestampSource::currentTimestampText() {
  return formatTimestamp(QDateTime::currentDateTime(), QLocale::system());
}

}  // namespace fuehlwerk
