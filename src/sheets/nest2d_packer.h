// The one door to libnest2d: convex parts packed into as few equal boxes as its first-fit
// selection and no-fit-polygon placer find, or as many as its placer fits into one box. This
// header and its source are C++17 (see CMakeLists.txt), so they use no type of the rest of the
// engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ribnest::nest2d {

struct Point {
  std::int64_t x = 0, y = 0;
};

// How a trial position is scored; the placer takes, for each part, the position of lowest score.
enum class Score {
  PileBox,      // the area of the box round everything placed so far: a tight pile
  PileBoxLeft,  // the same, with the pile's reach along the length counted in: a pile at one end
  NearLeftEnd,  // the part's distance from the middle of the box's left end
};

// A shape already in the one box, where it stays.
struct Fixed {
  std::vector<Point> shape;
  bool turned = false;
  Point offset;
};

// No-fit polygons kept for packings of the same shapes (the scores tried side by side on one
// sheet's parts), which then make each of them once; shared between threads. Only time depends on
// it: a polygon found here is the one the placer would make.
class NoFitPolygons {
 public:
  NoFitPolygons();
  ~NoFitPolygons();
  NoFitPolygons(const NoFitPolygons&) = delete;
  NoFitPolygons& operator=(const NoFitPolygons&) = delete;
  struct Store;
  Store& store() { return *store_; }

 private:
  std::unique_ptr<Store> store_;
};

struct Request {
  std::vector<std::vector<Point>> shapes;  // convex polygons, at least three corners each
  // With noFitPolygons: each shape's number, and each fixed shape's; one number, one shape.
  std::vector<int> shapeIds, fixedIds;
  NoFitPolygons* noFitPolygons = nullptr;
  Point boxMin, boxMax;  // the box each shape must lie in
  Score score = Score::PileBox;
  float accuracy = 0.65f;  // libnest2d's search effort, 0 to 1
  // Placing stops, between two parts, once this many trial positions have been scored or when
  // stop(the trial positions scored so far) says so; the parts placed until then keep their places.
  std::int64_t trialBudget = 0;
  // One box only: each part, largest first, goes where the placer finds room in it, and the parts
  // it finds none for stay unplaced.
  bool oneBox = false;
  // With one box: placing stops once this many parts in a row found no room (0: never).
  int missesInARow = 0;
  // With one box: the shapes that lie in it already, which the parts find room between.
  std::vector<Fixed> fixed;
  std::function<bool(std::int64_t trials)> stop;
  std::function<void(int placed)> progress;
};

struct Placed {
  int box = -1;  // -1: not placed
  bool turned = false;
  Point offset;  // after turning by 180° about the origin, when turned
};

struct Result {
  std::vector<Placed> parts;  // in the order of the shapes
  std::int64_t trials = 0;    // trial positions scored
};

// Works on the calling thread only, so that packings may run side by side.
Result Pack(const Request& request);

}  // namespace ribnest::nest2d
