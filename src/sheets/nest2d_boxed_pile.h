// How libnest2d's no-fit-polygon placer is spared half its work while it fills one box part by
// part: a part once placed stands in the placer as its box, and the part's no-fit polygons are
// made from its true shape. Included by nest2d_packer.cpp alone, right after libnest2d (C++17).
//
// For each part it tries, the placer builds the union of all the parts placed so far, and uses it
// only for the box round them (the scores, and whether the part keeps inside the box) — on a sheet
// of a wing's ribs that union is nearly half of the nesting's time. The box of the placed parts'
// boxes is that box, to the hundredth, so the layouts are the same. The no-fit polygons are the
// one use of a placed part's true shape: the placer's own function for them is replaced below by
// the same steps on the true shape, which this file keeps beside the box.
#pragma once

#include <libnest2d/libnest2d.hpp>

#include <cstddef>
#include <vector>

namespace ribnest::nest2d {

// The true shapes of the parts of one filling of a box, on the thread that fills it.
class BoxedPile {
 public:
  // items are the parts to place, fixed those in the box already (which stand as their boxes
  // from now on); both must outlive this.
  BoxedPile(std::vector<libnest2d::Item>& items, std::vector<libnest2d::Item>& fixed)
      : items_(items), fixed_(fixed), trueItems_(items), trueFixed_(fixed), outer_(current_) {
    current_ = this;
    for (std::size_t k = 0; k < fixed_.size(); ++k) StandAsBox(fixed_[k], trueFixed_[k]);
  }
  ~BoxedPile() { current_ = outer_; }
  BoxedPile(const BoxedPile&) = delete;
  BoxedPile& operator=(const BoxedPile&) = delete;

  // items[i] has just been placed: from now on it stands as its box.
  void Placed(std::size_t i) { StandAsBox(items_[i], trueItems_[i]); }

  // Once the placer is done: each placed part turned as its true shape was (its box stands
  // unturned), where the placer left it.
  void RestoreTurns() {
    for (std::size_t k = 0; k < items_.size(); ++k)
      if (items_[k].binId() >= 0) items_[k].rotation(trueItems_[k].rotation());
  }

  // The true shape of a part the placer holds, moved where the part is now; the part itself when it
  // is none of this filling's (or no filling is under way on this thread).
  static const libnest2d::Item& TrueShapeOf(const libnest2d::Item& placed) {
    BoxedPile* pile = current_;
    if (pile == nullptr) return placed;
    for (auto [held, shapes] :
         {std::pair{&pile->items_, &pile->trueItems_}, std::pair{&pile->fixed_, &pile->trueFixed_}})
      if (!held->empty() && &placed >= held->data() && &placed < held->data() + held->size()) {
        libnest2d::Item& shape = (*shapes)[static_cast<std::size_t>(&placed - held->data())];
        shape.translation(placed.translation());
        return shape;
      }
    return placed;
  }

 private:
  // The item becomes the box of its true shape as placed: unturned, moved as it is moved. The
  // true shape takes the turn and the move.
  static void StandAsBox(libnest2d::Item& item, libnest2d::Item& trueShape) {
    trueShape.rotation(item.rotation());
    trueShape.translation(item.translation());
    const libnest2d::Box box = libnest2d::shapelike::boundingBox(trueShape.transformedShape());
    const ClipperLib::IntPoint move = item.translation();
    const ClipperLib::cInt x0 = box.minCorner().X - move.X, y0 = box.minCorner().Y - move.Y;
    const ClipperLib::cInt x1 = box.maxCorner().X - move.X, y1 = box.maxCorner().Y - move.Y;
    // Clockwise in libnest2d's sense, its first corner repeated at the end.
    ClipperLib::Path path{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    const int bin = item.binId();
    const int priority = item.priority();
    item = libnest2d::Item(std::move(path));
    item.translation(move);
    item.binId(bin);
    item.priority(priority);
  }

  std::vector<libnest2d::Item>& items_;
  std::vector<libnest2d::Item>& fixed_;
  std::vector<libnest2d::Item> trueItems_, trueFixed_;
  BoxedPile* outer_;
  static inline thread_local BoxedPile* current_ = nullptr;
};

}  // namespace ribnest::nest2d

namespace libnest2d::placers {

// The placer's no-fit polygons of a convex part against every part placed: the library's own
// steps in its own order (its parallel loop runs in order in this build), each against the placed
// part's true shape.
template <>
inline TMultiShape<PolygonImpl> _NofitPolyPlacer<PolygonImpl, Box>::calcnfp(const Item& orbiter,
                                                                            Lvl<nfp::NfpLevel::CONVEX_ONLY>) {
  TMultiShape<PolygonImpl> nfps(items_.size());
  std::size_t n = 0;
  for (const Item& placed : items_) {
    const Item& stationary = ribnest::nest2d::BoxedPile::TrueShapeOf(placed);
    auto nfp = nfp::noFitPolygon<nfp::NfpLevel::CONVEX_ONLY>(stationary.transformedShape(),
                                                             orbiter.transformedShape());
    correctNfpPosition(nfp, stationary, orbiter);
    nfps[n++] = std::move(nfp.first);
  }
  return nfp::merge(nfps);
}

}  // namespace libnest2d::placers
