// The edit boxes of the form.
#include "gui/edits.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "airfoil/airfoil_file.h"

namespace ribnest {
namespace {

bool IsLineBreak(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

// Text from the program with every kind of line break turned into LF.
QString DocumentText(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(u'\r', u'\n');
  return s;
}

}  // namespace

void KeepSelectionColours(QWidget* edit) {
  QPalette palette = edit->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
  edit->setPalette(palette);
}

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {}

void LineEdit::focusOutEvent(QFocusEvent* event) {
  // QLineEdit drops its selection when the focus moves to another control; this form keeps it.
  const int start = selectionStart();
  const int length = selectionLength();
  const bool cursorAtStart = hasSelectedText() && cursorPosition() == start;
  QLineEdit::focusOutEvent(event);
  if (start >= 0 && length > 0 && !hasSelectedText()) {
    if (cursorAtStart)
      setSelection(start + length, -length);
    else
      setSelection(start, length);
  }
}

PlainEdit::PlainEdit(QWidget* parent, bool readOnly, int maxChars)
    : QPlainTextEdit(parent), maxChars_(maxChars) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Long lines scroll sideways with the cursor; there is no horizontal bar.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  setReadOnly(readOnly);
  if (readOnly) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(!readOnly);
}

std::string PlainEdit::EngineText() const {
  std::string text;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) text += "\r\n";
    text += block.text().toStdString();
  }
  return text;
}

void PlainEdit::SetEngineText(const std::string& text) { setPlainText(DocumentText(text)); }

void PlainEdit::PasteOverAll(const std::string& text) {
  QTextCursor cursor(document());
  cursor.beginEditBlock();  // the document reports one change at the end of the block
  cursor.select(QTextCursor::Document);
  cursor.insertText(DocumentText(text));
  cursor.endEditBlock();
  // The first lines in view, as the box shows a text the program sets.
  cursor.movePosition(QTextCursor::Start);
  setTextCursor(cursor);
}

bool PlainEdit::ReplacesAll() const {
  if (document()->isEmpty()) return true;
  const QTextCursor cursor = textCursor();
  return cursor.selectionStart() == 0 && cursor.selectionEnd() == document()->characterCount() - 1;
}

int PlainEdit::EngineLength() const {
  const QTextDocument* doc = document();
  // characterCount counts each block's separator once and one after the last block.
  return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

int PlainEdit::EngineLengthOf(const QString& text) {
  int length = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsLineBreak(text[i])) {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      length += 2;
    } else {
      ++length;
    }
  }
  return length;
}

QString PlainEdit::Truncated(const QString& text, int room) {
  int length = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    int cost = 1;
    qsizetype next = i + 1;
    if (IsLineBreak(text[i])) {
      cost = 2;
      if (text[i] == u'\r' && next < text.size() && text[next] == u'\n') ++next;
    } else if (text[i].isHighSurrogate() && next < text.size() && text[next].isLowSurrogate()) {
      cost = 2;  // never split a character in two
      ++next;
    }
    if (length + cost > room) return text.left(i);
    length += cost;
    i = next - 1;
  }
  return text;
}

int PlainEdit::Room() const {
  const QString selected = textCursor().selectedText();  // line breaks read as U+2029 here
  return maxChars_ - (EngineLength() - EngineLengthOf(selected));
}

void PlainEdit::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly()) {
    QString typed;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
      typed = QStringLiteral("\n");
    else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
      typed = event->text();
    if (!typed.isEmpty() && EngineLengthOf(typed) > Room()) {
      QApplication::beep();
      event->accept();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

void PlainEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (isReadOnly() || commit.isEmpty() || EngineLengthOf(commit) <= Room()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent cut(event->preeditString(), event->attributes());
  cut.setCommitString(Truncated(commit, Room()), event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&cut);
  event->accept();
}

void PlainEdit::insertFromMimeData(const QMimeData* source) {
  if (isReadOnly() || source == nullptr || !source->hasText()) return;
  QString text = source->text();
  // A whole airfoil file pasted into the empty box: its name line, a final line break or tabs
  // would be misread as points, so the text goes in as the reader reads it. What the reader
  // refuses goes in as pasted.
  if (ReplacesAll()) {
    QString lines = text;
    lines.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    if (const std::optional<std::string> mended = MendedPaste(lines.toStdString()))
      text = DocumentText(*mended);
  }
  // Pasted or dropped text goes in as far as the limit allows; the rest is refused.
  const QString fits = Truncated(text, Room());
  if (fits.size() < text.size()) QApplication::beep();
  if (fits.isEmpty()) return;
  QTextCursor cursor = textCursor();
  cursor.insertText(fits);
  setTextCursor(cursor);
  ensureCursorVisible();
}

}  // namespace ribnest
