#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace kanvo {

// Reading figure requests back into points, and checking that their segments are the edges of
// a projected tesseract: an edge changes one 4-D coordinate by 2, so its 3-D vector is, up to
// its sign, (2, 0, 0), (0, 2, 0), 2·(ux, uy, 1) or 2·(−uy, ux, 0) for the direction (ux, uy).

struct Point3 {
  double x, y, z;
};

/// The runs of points of a figure request "NAME figure P P /P P ...;" (NAME and word skipped).
inline std::vector<std::vector<Point3>> figureRuns(const std::string& request) {
  std::string body = request.substr(request.find("figure ") + 7);
  if (!body.empty() && body.back() == ';') body.pop_back();
  std::vector<std::vector<Point3>> runs(1);
  std::string token;
  auto flush = [&] {
    if (token.empty()) return;
    Point3 p{};
    std::sscanf(token.c_str(), "%lfj%lfk%lf", &p.x, &p.y, &p.z);
    runs.back().push_back(p);
    token.clear();
  };
  for (char c : body) {
    if (c == ' ') {
      flush();
    } else if (c == '/') {
      flush();
      runs.emplace_back();
    } else {
      token += c;
    }
  }
  flush();
  if (runs.back().empty()) runs.pop_back();
  return runs;
}

/// Which of the four edge vectors \p from → \p to is (0 to 3), or −1 when none, within \p slack.
inline int edgeKind(const Point3& from, const Point3& to, double ux, double uy, double slack) {
  const Point3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  const Point3 kinds[] = {{2, 0, 0}, {0, 2, 0}, {2 * ux, 2 * uy, 2}, {-2 * uy, 2 * ux, 0}};
  for (int k = 0; k < 4; ++k) {
    for (double sign : {1.0, -1.0}) {
      if (std::abs(d.x - sign * kinds[k].x) <= slack &&
          std::abs(d.y - sign * kinds[k].y) <= slack && std::abs(d.z - sign * kinds[k].z) <= slack)
        return k;
    }
  }
  return -1;
}

} // namespace kanvo
