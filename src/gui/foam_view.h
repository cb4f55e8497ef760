// The wing designer's view of a foam core: the selected panel's two face paths and, with the
// project's cutter, its two towers' paths, as the engine makes them (CorePictureOf).
#pragma once

#include <QWidget>

#include "wing/foam_cores.h"

namespace ribnest {

class FoamView : public QWidget {
 public:
  explicit FoamView(QWidget* parent);
  // The picture to show; the view keeps it and repaints.
  void SetPicture(CorePicture picture);
  const CorePicture& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  CorePicture picture_;
};

}  // namespace ribnest
