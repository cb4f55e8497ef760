// The window's language and the translation of the engine's texts at the window's edge.
#include "gui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <vector>

#include "base/texts.h"
#include "gui/settings.h"

namespace ribnest {
namespace {

// Turns the engine's Japanese texts into the window's language, with the Japanese text itself as
// the catalogue key. Translated works line by line, trying the whole line, then the patterns with
// names and numbers in them, then a split into known sentences; what stays unknown passes through
// unchanged. UseLanguage sets the shared language and installs the matching translator, so it has
// to run before Tr or Translated can give English.
constexpr const char* kContext = "ribnest";
constexpr const char* kLanguageKey = "window/language";

// The engine's texts that it builds around names and numbers, each %n standing for one of them. The
// engine joins these from pieces; a check of the catalogue makes sure that every Japanese piece of
// its sources lies in one of them.
constexpr const char* kPatterns[] = {
    RIBNEST_TEXT("%1を出力しました。"),
    RIBNEST_TEXT("%1を出力できませんでした。"),
    RIBNEST_TEXT("%1を出力しましたが，フォルダーの内容をディスクに確定できませんでした。"),
    RIBNEST_TEXT("%1を削除できませんでした。"),
    RIBNEST_TEXT("%1: 座標が大きすぎます。"),
    RIBNEST_TEXT("%1: リブが薄いため番号を付けませんでした。"),
    RIBNEST_TEXT("%1 のリブ（%2 x %3 mm）は %4 mm のシートに、間隔 %5 mm では収まりません。"),
    RIBNEST_TEXT("リブ %1 枚をシート %2 枚（%3 mm）に配置しました。シートの面積の %4 を使っています。"),
    RIBNEST_TEXT(
        "リブ %1 枚の部品 %2 個をシート %3 枚（%4 mm）に配置しました。シートの面積の %5 を使っています。"),
    RIBNEST_TEXT("肉抜き穴で重さを %1 減らしました。"),
    RIBNEST_TEXT("警告 %1: リブが切れて二つになります。"),
    RIBNEST_TEXT("警告 %1: エルロン部分が切れて二つになります。"),
    RIBNEST_TEXT("警告 %1: リブの残りの木材が薄すぎます。"),
    RIBNEST_TEXT("警告 %1: エルロン部分の残りの木材が薄すぎます。"),
    RIBNEST_TEXT("警告 %1: リブに0.5 mmより細い木片が残ります。"),
    RIBNEST_TEXT("警告 %1: エルロン部分に0.5 mmより細い木片が残ります。"),
    RIBNEST_TEXT("警告 %1: リブの治具タブを付けられませんでした。"),
    RIBNEST_TEXT("警告 %1: エルロン部分の治具タブを付けられませんでした。"),
    RIBNEST_TEXT("警告 %1: リブの穴は周りの木材が最小の厚さに足りないので開けませんでした。"),
    RIBNEST_TEXT("警告 %1: エルロン部分の穴は周りの木材が最小の厚さに足りないので開けませんでした。"),
    RIBNEST_TEXT("点は %1 行目で終わり，始点から翼弦長の %2 "
                 "倍離れています。翼型の一部しか読み込めていない可能性があります。"),
};

// Changed only by UseLanguage, together with the installed translators; the two must agree, since
// Translated decides by this value but looks texts up through the translators.
Language current = Language::Japanese;

// Installing a translator does not hand over its ownership, so it must outlive its use; a
// function's static does, and is built on first call.
QTranslator& Catalogue() {
  static QTranslator translator;
  return translator;
}
QTranslator& QtTexts() {
  static QTranslator translator;
  return translator;
}

// startsWithName marks a source beginning with %1, whose name may have begun on earlier lines.
struct Pattern {
  const char* source;
  QRegularExpression match;
  bool startsWithName;
};

const std::vector<Pattern>& Patterns() {
  static const std::vector<Pattern> patterns = [] {
    std::vector<Pattern> list;
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (const char* source : kPatterns) {
      const QString text = QString::fromUtf8(source);
      QString expression = QStringLiteral("^");
      qsizetype from = 0;
      for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Literal text is escaped and each marker becomes a group. Groups count by place, not by
        // the marker's digit, so a source must have %1, %2 ... in rising order; its translation
        // may reorder them.
        expression += QRegularExpression::escape(text.mid(from, m.capturedStart() - from)) + "(.+?)";
        from = m.capturedEnd();
      }
      expression += QRegularExpression::escape(text.mid(from)) + "$";
      list.push_back({source, QRegularExpression(expression), text.startsWith(QLatin1String("%1"))});
    }
    return list;
  }();
  return patterns;
}

// The catalogue's text for a whole line, if it has one.
std::optional<QString> Known(const QString& line) {
  if (line.isEmpty()) return std::nullopt;
  const QByteArray source = line.toUtf8();
  QString translation = QCoreApplication::translate(kContext, source.constData());
  // translate returns the source itself when the catalogue lacks it, so an equal text counts as
  // unknown.
  if (translation == line) return std::nullopt;
  return translation;
}

// A line of several texts the engine put side by side, each ending a sentence and known on its
// own; the longest known one first.
std::optional<QString> KnownSentences(const QString& line) {
  QStringList texts;
  for (qsizetype start = 0; start < line.size();) {
    std::optional<QString> text;
    qsizetype end = line.size();
    // Tries ends from the longest down, leaving out the whole line, which Translated has already
    // looked up. The step also runs after a hit, so end finishes one short: in "A。B。" the hit at
    // end 2 leaves end at 1, and start becomes 2.
    for (; end > start && !text; --end)
      if (line[end - 1] == u'。' && end - start < line.size()) text = Known(line.mid(start, end - start));
    // One unknown sentence makes the whole line unknown, so no line comes out half translated.
    if (!text) return std::nullopt;
    texts += *text;
    start = end + 1;
  }
  // Guards the empty line, which passes the loop without finding any text.
  if (texts.size() < 2) return std::nullopt;
  return texts.join(u' ');
}

// The translated pattern with %1 ... put in once each, so that a name holding "%2" stays itself.
QString Filled(const QString& pattern, const QStringList& names) {
  QString out;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    // n is -1 unless a digit follows a percent sign; a marker without a name for it, like a lone
    // "%", is copied as it stands.
    const int n = i + 1 < pattern.size() && pattern[i] == u'%' ? pattern[i + 1].digitValue() : -1;
    if (n >= 1 && n <= names.size()) {
      out += names[n - 1];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

struct Line {
  QString text;
  QString end;  // the line break that follows it, as it was; "" for the last line
};

// Joining every text and end gives the input back exactly. "a\r\nb" becomes "a" with "\r\n" and
// "b" with nothing, and an empty input still gives one empty line.
std::vector<Line> Lines(const QString& text) {
  std::vector<Line> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    const qsizetype breakLength = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    lines.push_back({text.mid(start, i - start), text.mid(i, breakLength)});
    i += breakLength - 1;
    start = i + 1;
  }
  lines.push_back({text.mid(start), QString()});
  return lines;
}

}  // namespace

QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }

QString Translated(std::string_view text) {
  const QString source = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (current == Language::Japanese) return source;
  QString out, pending;  // pending: unknown lines not yet passed on
  for (const Line& line : Lines(source)) {
    std::optional<QString> known = Known(line.text);
    for (auto it = Patterns().begin(); !known && it != Patterns().end(); ++it) {
      const QRegularExpressionMatch m = it->match.match(line.text);
      if (!m.hasMatch()) continue;
      QStringList names = m.capturedTexts().mid(1);
      // A name may hold a line break, so unknown lines just before are taken as its beginning: "x"
      // and then "y.dxfを出力しました。" give the name "x\ny.dxf". Clearing pending keeps them from being
      // written a second time below.
      if (it->startsWithName) {
        names[0] = pending + names[0];
        pending.clear();
      }
      known = Filled(Tr(it->source), names);
    }
    if (!known) known = KnownSentences(line.text);
    if (!known) {
      // Held back with its break until a later line shows whether it belongs to a name; at the end
      // of the text it is passed on as it was.
      pending += line.text + line.end;
      continue;
    }
    out += pending + *known + line.end;
    pending.clear();
  }
  return out + pending;
}

Language WindowLanguage() { return current; }

// Both translators are removed first, so at most one of them is installed afterwards; removing one
// that was not installed does nothing.
void UseLanguage(Language language) {
  QCoreApplication::removeTranslator(&Catalogue());
  QCoreApplication::removeTranslator(&QtTexts());
  current = language;
  if (language == Language::English) {
    // Loaded once and kept for later switches. If loading fails, lookups return their source and
    // the texts stay Japanese.
    if (Catalogue().isEmpty()) (void)Catalogue().load(QStringLiteral(":/ribnest/translations/ribnest_en.qm"));
    QCoreApplication::installTranslator(&Catalogue());
  } else if (QtTexts().load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&QtTexts());
  }
}

// Matches the exact lower-case codes only; "JA" or an empty string gives nothing.
std::optional<Language> LanguageFromCode(const QString& code) {
  if (code == QLatin1String("ja")) return Language::Japanese;
  if (code == QLatin1String("en")) return Language::English;
  return std::nullopt;
}

QString LanguageCode(Language language) {
  return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

// A setting that is absent or holds another code falls back to Japanese.
Language SavedLanguage() {
  return LanguageFromCode(WindowSettings().value(kLanguageKey).toString()).value_or(Language::Japanese);
}

void SaveLanguage(Language language) { WindowSettings().setValue(kLanguageKey, LanguageCode(language)); }

}  // namespace ribnest
