// Packing with libnest2d: its clipper geometry, its no-fit-polygon placer with the NLopt optimiser
// and its first-fit selection, told to try only 0° and 180° and to work on one thread. (Built with
// the library's OpenMP loops but without OpenMP, its last loops that would start a thread for each
// no-fit polygon run in order; see CMakeLists.txt.)
#include "sheets/nest2d_packer.h"

#include <libnest2d/libnest2d.hpp>
#include <nlopt.hpp>

#include "sheets/nest2d_boxed_pile.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ribnest::nest2d {
namespace {

using namespace libnest2d;

ClipperLib::Path ClosedClockwisePath(const std::vector<Point>& shape) {
  ClipperLib::Path path;
  for (const Point& p : shape) path.push_back({p.x, p.y});
  // libnest2d's polygons turn clockwise in its sense (a negative shoelace area) and repeat their
  // first corner at the end.
  if (ClipperLib::Orientation(path)) ClipperLib::ReversePath(path);
  path.push_back(path.front());
  return path;
}

bool SameShape(const std::vector<Point>& a, const std::vector<Point>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Point& p, const Point& q) { return p.x == q.x && p.y == q.y; });
}

double Area(const Box& box) { return static_cast<double>(box.width()) * static_cast<double>(box.height()); }

}  // namespace

NoFitPolygons::NoFitPolygons() : store_(std::make_unique<Store>()) {}
NoFitPolygons::~NoFitPolygons() = default;

Result Pack(const Request& request) {
  // SBPLX uses no random numbers; seeding NLopt anyway keeps any that a future version might use
  // the same on every run.
  nlopt::srand(1);

  std::vector<Item> items;
  items.reserve(request.shapes.size());
  for (const auto& shape : request.shapes) items.emplace_back(ClosedClockwisePath(shape));
  // The first-fit selection takes the parts largest first; the ranks settle equal areas by the
  // parts' order, so that the order never depends on how the sort handles ties.
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return items[a].area() > items[b].area(); });
  for (std::size_t rank = 0; rank < order.size(); ++rank)
    items[order[rank]].priority(static_cast<int>(order.size() - rank));

  const Box bin({request.boxMin.x, request.boxMin.y}, {request.boxMax.x, request.boxMax.y});
  const double binArea = Area(bin);
  const double binLength = static_cast<double>(bin.width());
  const double binMiddleY = 0.5 * static_cast<double>(request.boxMin.y + request.boxMax.y);

  NfpPlacer::Config config;
  config.rotations = {0.0, Pi};
  config.accuracy = request.accuracy;
  // Trial positions are scored on this thread, one after the other; the few no-fit polygons that
  // libnest2d still computes side by side each land in a slot of their own.
  config.parallel = false;
  config.starting_point = NfpPlacer::Config::Alignment::BOTTOM_LEFT;
  config.alignment = NfpPlacer::Config::Alignment::BOTTOM_LEFT;

  // The box round the pile is known before each part's search starts.
  Box pile = bin;
  config.before_packing = [&pile](const nfp::Shapes<PolygonImpl>& merged, const _ItemGroup<PolygonImpl>&,
                                  const _ItemGroup<PolygonImpl>&) { pile = sl::boundingBox(merged); };

  std::int64_t trials = 0;
  const Score score = request.score;
  config.object_function = [&](const Item& item) {
    ++trials;
    const Box part = item.boundingBox();
    const Box all = sl::boundingBox(pile, part);
    // A position outside the box scores worse than any inside, the worse the farther out.
    const double outside =
        static_cast<double>(std::max<ClipperLib::cInt>(0, bin.minCorner().X - all.minCorner().X) +
                            std::max<ClipperLib::cInt>(0, all.maxCorner().X - bin.maxCorner().X) +
                            std::max<ClipperLib::cInt>(0, bin.minCorner().Y - all.minCorner().Y) +
                            std::max<ClipperLib::cInt>(0, all.maxCorner().Y - bin.maxCorner().Y));
    const double penalty = outside > 0 ? 10.0 + outside / binLength : 0.0;
    switch (score) {
      case Score::PileBox:
        return Area(all) / binArea + penalty;
      case Score::PileBoxLeft:
        return Area(all) / binArea +
               0.5 * static_cast<double>(all.maxCorner().X - bin.minCorner().X) / binLength + penalty;
      case Score::NearLeftEnd: {
        const double dx = 0.5 * static_cast<double>(part.minCorner().X + part.maxCorner().X) -
                          static_cast<double>(bin.minCorner().X);
        const double dy = 0.5 * static_cast<double>(part.minCorner().Y + part.maxCorner().Y) - binMiddleY;
        return std::sqrt(dx * dx + dy * dy) / binLength + penalty;
      }
    }
    return penalty;
  };

  NestControl control;
  // Between two parts: a deterministic count of trials, never the clock, decides where to stop.
  control.stopcond = [&] { return trials >= request.trialBudget || (request.stop && request.stop(trials)); };
  int placed = 0;
  control.progressfn = [&](unsigned) {
    if (request.progress) request.progress(++placed);
  };
  if (request.oneBox) {
    std::vector<Item> fixed;
    fixed.reserve(request.fixed.size());
    for (const Fixed& f : request.fixed) {
      fixed.emplace_back(ClosedClockwisePath(f.shape));
      if (f.turned) fixed.back().rotation(Pi);
      fixed.back().translation({f.offset.x, f.offset.y});
    }
    BoxedPile boxed(items, fixed, request.noFitPolygons ? &request.noFitPolygons->store() : nullptr,
                    &request.shapeIds, &request.fixedIds);
    {
      // As with the selection's placers, the pile goes to the box's corner when the placer is done.
      NfpPlacer placer(bin);
      placer.configure(config);
      if (!fixed.empty()) placer.preload(_ItemGroup<PolygonImpl>(fixed.begin(), fixed.end()));
      int misses = 0;
      // The shapes that found no room since the last part placed: the same shape again (a left and
      // a right rib) would find none either, as the placer would search the same pile the same way.
      std::vector<std::size_t> missed;
      for (const std::size_t i : order) {
        if (control.stopcond() || (request.missesInARow > 0 && misses >= request.missesInARow)) break;
        const bool twin = std::any_of(missed.begin(), missed.end(), [&](std::size_t j) {
          return SameShape(request.shapes[i], request.shapes[j]);
        });
        if (twin || !placer.pack(items[i])) {
          ++misses;
          if (!twin) missed.push_back(i);
          continue;
        }
        missed.clear();
        misses = 0;
        items[i].binId(0);
        boxed.Placed(i);
        control.progressfn(0);
      }
    }
    boxed.RestoreTurns();
    // The shapes that were in the box stay where they were: the parts added move back with them.
    if (!fixed.empty()) {
      const ClipperLib::IntPoint moved = fixed.front().translation();
      const ClipperLib::cInt dx = moved.X - request.fixed.front().offset.x;
      const ClipperLib::cInt dy = moved.Y - request.fixed.front().offset.y;
      for (Item& item : items)
        if (item.binId() == 0) item.translation({item.translation().X - dx, item.translation().Y - dy});
    }
  } else {
    nest(items, bin, 0, NestConfig<NfpPlacer, FirstFitSelection>(config), control);
  }

  Result result;
  result.trials = trials;
  for (const Item& item : items) {
    Placed p;
    p.box = item.binId() < 0 ? -1 : item.binId();
    p.turned = static_cast<double>(item.rotation()) != 0.0;
    p.offset = {item.translation().X, item.translation().Y};
    result.parts.push_back(p);
  }
  return result;
}

}  // namespace ribnest::nest2d
