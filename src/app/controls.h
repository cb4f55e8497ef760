// What the program reads from and writes to the controls of its form; the window, the command line
// and the tests each provide their own.
#pragma once

#include <string>

#include "app/form.h"
#include "base/lines.h"
#include "rib/free_spar.h"
#include "rib/sheeting.h"

namespace ribnest {

// Texts are UTF-8. A multi-line edit's text has CR LF between its lines.
class Controls {
 public:
  virtual ~Controls() = default;

  // The text of an edit box or label; of a drop-down list the selected item, "" while none is selected.
  virtual std::string Text(Ctl control) const = 0;
  virtual void SetText(Ctl control, const std::string& text) = 0;
  // The number of lines of the control's text (see lines.h). Every drawing asks it of EDIT1, so a
  // form that keeps its texts may keep the count with them instead of counting each time.
  virtual int LineCount(Ctl control) const { return ribnest::LineCount(Text(control)); }
  // A check box counts only in its ticked state.
  virtual bool IsChecked(Ctl control) const = 0;
  virtual void AddItem(Ctl control, const std::string& item) = 0;
  // Face as the form names it ("ＭＳ ゴシック"), size as em height in pixels.
  virtual void SetFont(Ctl control, const std::string& face, int pixelHeight) = 0;
  // The further spars of the form's spar table, in order; read at each drawing, as the spar lists
  // are. A form without the table has none.
  virtual std::vector<FreeSpar> FreeSpars() const { return {}; }
  // The sheet planking's thickness and where the front sheets end; read at each drawing, as the
  // free spars are. A form without them draws the 1 mm sheets ending at a third of the chord.
  virtual ribnest::Sheeting Sheeting() const { return {}; }
};

}  // namespace ribnest
