// The notes of the parts and the stroke width of the true-scale SVG as the dialog shows it.
#include "export/output_formats.h"

#include "drawing/drawing.h"

namespace ribnest {

std::string PartsNoteText(const PartsNote& note) {
  std::string text;
  if (note.weightSaved) text += "\n肉抜き穴で重さを " + *note.weightSaved + " 減らしました。";
  for (const PartWarning& warning : note.warnings) text += "\n警告 " + WarningText(warning) + "。";
  return text;
}

std::string StrokeText(int strokeCmm) {
  std::string text = MillimetreText(strokeCmm);
  // Always two decimals, as the dialog's field shows them.
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text + ".00";
  if (text.size() - point == 2) text += '0';
  return text;
}

}  // namespace ribnest
