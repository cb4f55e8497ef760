// The form's edit boxes: a single-line edit and a multi-line edit that behave as the form asks
// (selection kept on losing the focus, at most 32767 characters of user input, CR LF line breaks).
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>

namespace ribnest {

// A single-line edit whose selection stays (and stays visible) when it loses the focus.
class LineEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit LineEdit(QWidget* parent);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

// A multi-line edit without word wrap that refuses user input beyond its character limit. Its text
// as the program sees it has CR LF between lines, and that is also how the limit counts a line break.
// Text pasted over all of an editable box (the coordinate box) goes in as the airfoil reader reads
// it when the box would misread it as pasted.
class PlainEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  PlainEdit(QWidget* parent, bool readOnly, int maxChars);

  // The lines joined by CR LF.
  std::string EngineText() const;
  // Replaces the whole text; CR LF, a lone LF and a lone CR each break a line.
  void SetEngineText(const std::string& text);
  // Replaces the whole text as a user's paste over all of it would: one undo step, one change.
  void PasteOverAll(const std::string& text);
  // How many characters the text counts, a line break counting as two (CR LF).
  int EngineLength() const;
  int MaxChars() const { return maxChars_; }

  // The longest start of `text` that counts at most `room` characters.
  static QString Truncated(const QString& text, int room);
  static int EngineLengthOf(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Whether inserted text takes the place of all of the text: the box is empty or all selected.
  bool ReplacesAll() const;
  // Characters the user may still add in place of the current selection.
  int Room() const;

  int maxChars_;
};

// Keeps the selection of an edit drawn in the selection colours while the window is inactive too.
void KeepSelectionColours(QWidget* edit);

}  // namespace ribnest
