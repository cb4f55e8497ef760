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
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "sheets/nest2d_packer.h"

namespace ribnest::nest2d {

// The no-fit polygons of pairs of shapes, each as libnest2d made it wherever the two shapes were:
// moved to where they are by libnest2d's own step (correctNfpPosition), it is the polygon that
// libnest2d makes there, all of whose corners follow the shapes' moves.
struct NoFitPolygons::Store {
  std::mutex mutex;
  std::unordered_map<std::uint64_t, std::shared_ptr<const libnest2d::nfp::NfpResult<libnest2d::PolygonImpl>>>
      kept;
  std::size_t corners = 0;
  // About 64 MB of corners at most; beyond, polygons are made again each time.
  static constexpr std::size_t kMostCorners = std::size_t{4} << 20;
};

// The true shapes of the parts of one filling of a box, on the thread that fills it.
class BoxedPile {
 public:
  // items are the parts to place, fixed those in the box already (which stand as their boxes
  // from now on); both must outlive this. With store, itemIds and fixedIds number their shapes
  // (one number, one shape), and the no-fit polygons are kept in store.
  BoxedPile(std::vector<libnest2d::Item>& items, std::vector<libnest2d::Item>& fixed,
            NoFitPolygons::Store* store = nullptr, const std::vector<int>* itemIds = nullptr,
            const std::vector<int>* fixedIds = nullptr)
      : items_(items),
        fixed_(fixed),
        trueItems_(items),
        trueFixed_(fixed),
        store_(store),
        itemIds_(itemIds),
        fixedIds_(fixedIds),
        outer_(current_) {
    if (store_ != nullptr && (itemIds_ == nullptr || itemIds_->size() != items_.size() ||
                              fixedIds_ == nullptr || fixedIds_->size() != fixed_.size()))
      store_ = nullptr;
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

  // The filling under way on this thread, if any.
  static const BoxedPile* Current() { return current_; }

  // The number of the part's shape, -1 when it has none or no polygons are kept.
  int IdOf(const libnest2d::Item& item) const {
    if (store_ == nullptr) return -1;
    for (auto [held, ids] : {std::pair{&items_, itemIds_}, std::pair{&fixed_, fixedIds_}})
      if (!held->empty() && &item >= held->data() && &item < held->data() + held->size())
        return (*ids)[static_cast<std::size_t>(&item - held->data())];
    return -1;
  }

  // libnest2d's no-fit polygon of the orbiter round the stationary shape, with its reference
  // point, where libnest2d makes it for the two as they are or were once; kept for the next time.
  libnest2d::nfp::NfpResult<libnest2d::PolygonImpl> NoFitPolygon(const libnest2d::Item& stationary,
                                                                 int stationaryId,
                                                                 const libnest2d::Item& orbiter,
                                                                 int orbiterId) const {
    const auto turned = [](const libnest2d::Item& item) {
      return static_cast<double>(item.rotation()) != 0.0;
    };
    const std::uint64_t key = static_cast<std::uint64_t>(stationaryId) << 33 |
                              static_cast<std::uint64_t>(orbiterId) << 2 |
                              std::uint64_t{turned(stationary)} << 1 | std::uint64_t{turned(orbiter)};
    // The lock is held only to look up and to keep: copies are made outside it.
    std::shared_ptr<const libnest2d::nfp::NfpResult<libnest2d::PolygonImpl>> kept;
    {
      const std::lock_guard<std::mutex> lock(store_->mutex);
      const auto found = store_->kept.find(key);
      if (found != store_->kept.end()) kept = found->second;
    }
    if (kept) return *kept;
    auto made = std::make_shared<const libnest2d::nfp::NfpResult<libnest2d::PolygonImpl>>(
        libnest2d::nfp::noFitPolygon<libnest2d::nfp::NfpLevel::CONVEX_ONLY>(stationary.transformedShape(),
                                                                            orbiter.transformedShape()));
    const std::size_t corners = made->first.Contour.size();
    {
      const std::lock_guard<std::mutex> lock(store_->mutex);
      if (store_->corners + corners <= NoFitPolygons::Store::kMostCorners &&
          store_->kept.emplace(key, made).second)
        store_->corners += corners;
    }
    return *made;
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
  NoFitPolygons::Store* store_;
  const std::vector<int>* itemIds_;
  const std::vector<int>* fixedIds_;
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
  using ribnest::nest2d::BoxedPile;
  TMultiShape<PolygonImpl> nfps(items_.size());
  const BoxedPile* pile = BoxedPile::Current();
  const int orbiterId = pile != nullptr ? pile->IdOf(orbiter) : -1;
  std::size_t n = 0;
  for (const Item& placed : items_) {
    const Item& stationary = BoxedPile::TrueShapeOf(placed);
    const int stationaryId = orbiterId >= 0 ? pile->IdOf(placed) : -1;
    auto nfp = stationaryId >= 0 ? pile->NoFitPolygon(stationary, stationaryId, orbiter, orbiterId)
                                 : nfp::noFitPolygon<nfp::NfpLevel::CONVEX_ONLY>(
                                       stationary.transformedShape(), orbiter.transformedShape());
    correctNfpPosition(nfp, stationary, orbiter);
    nfps[n++] = std::move(nfp.first);
  }
  return nfp::merge(nfps);
}

}  // namespace libnest2d::placers
