/*
 * Tumbles a solid by turning its points in place a little more each frame, so the rotation builds
 * up in the points themselves. The turned points are projected and copied into face corners, then
 * the faces are sorted by depth and painted over one another, which hides the far parts without a
 * visibility test. Each display page has its own face table, picked by ActivePage after the flip.
 */
#include "scenes/logo_scene.h"

#include <utility>

#include "math3d/rotate_about_axis.h"
#include "pc/ports.h"
#include "scenes/logo_table.h"
#include "vga/display.h"
#include "vga/fill_quad.h"

namespace {

constexpr int kLogoFrames = 360;
constexpr std::uint8_t kFirstLogoColour = 64;
constexpr std::int16_t kBackgroundPage = 3;  // left cleared by the mode set

}  // namespace

LogoPoints MakeLogoPoints() {
  LogoPoints points;
  for (int k = 0; k < kLogoPoints; ++k) {
    // A third of the table units, truncated toward zero; the table's y grows downward.
    const auto x = static_cast<std::int16_t>(LogoTable[k].x * 10 / 30);
    // Multiplying first matters, as 10 / 30 alone would be 0. The table point (173, 104) becomes
    // (57, -34).
    const auto y = static_cast<std::int16_t>(-LogoTable[k].y * 10 / 30);
    points.front[k].position = MakeVector3(x, y, 15);
    points.back[k].position = MakeVector3(x, y, -15);
  }
  return points;
}

LogoFaceTable NewLogoFaceTable() {
  LogoFaceTable faces(kLogoFaces + 1);
  for (int j = 0; j <= kLogoFaces; ++j) {
    faces[j].colour = static_cast<std::uint8_t>(kFirstLogoColour + j);
    faces[j].corners = std::make_unique<std::array<ProjectedPoint, 4>>();
  }
  return faces;
}

void BuildLogoFaces(LogoPoints& points, LogoFaceTable& faces) {
  // Projection has to finish before the copying below, because the faces hold copies of the points
  // and would otherwise keep old screen positions.
  for (int k = 0; k < kLogoPoints; ++k) {
    ProjectPoint(points.front[k]);
    ProjectPoint(points.back[k]);
  }
  for (int q = 0; q < 7; ++q) {
    for (int m = 0; m < 4; ++m) {
      (*faces[q].corners)[m] = points.front[4 * q + m];
      (*faces[7 + q].corners)[m] = points.back[4 * q + m];
    }
    // Side m joins the quad's corner m to the next one round.
    for (int m = 0; m < 4; ++m) {
      const int a = 4 * q + m;
      const int b = 4 * q + (m + 1) % 4;
      // Going front a, back a, back b, front b follows the outline without crossing. Sides take
      // faces 14..41: the last, q = 6 and m = 3, is 14 + 24 + 3 = 41, and its m + 1 wraps to
      // corner 0.
      auto& side = *faces[14 + 4 * q + m].corners;
      side = {points.front[a], points.back[a], points.back[b], points.front[b]};
    }
  }
}

std::array<std::uint8_t, kLogoFaces> LogoDrawOrder(const std::array<Real, kLogoFaces>& depth) {
  std::array<std::uint8_t, kLogoFaces> order;
  for (int f = 0; f < kLogoFaces; ++f) order[f] = static_cast<std::uint8_t>(f);
  std::array<Real, kLogoFaces> d = depth;
  bool swapped = true;
  // Passes repeat until one makes no swap. Both arrays are swapped together, so d[f] remains the
  // depth of face order[f].
  while (swapped) {
    swapped = false;
    for (int f = 0; f + 1 < kLogoFaces; ++f) {
      if (d[f + 1] < d[f]) {
        std::swap(d[f], d[f + 1]);
        std::swap(order[f], order[f + 1]);
        swapped = true;
      }
    }
  }
  return order;
}

void DrawLogoFaces(const LogoFaceTable& faces) {
  std::array<Real, kLogoFaces> depth;
  for (int f = 0; f < kLogoFaces; ++f) {
    depth[f] = 0;
    // The sum orders the faces just as the mean would, since each has four corners.
    for (const ProjectedPoint& corner : *faces[f].corners) depth[f] += corner.position.z;
  }
  for (std::uint8_t f : LogoDrawOrder(depth)) {
    const auto& c = *faces[f].corners;
    FillQuad({{{c[0].sx, c[0].sy}, {c[1].sx, c[1].sy}, {c[2].sx, c[2].sy}, {c[3].sx, c[3].sy}}},
             faces[f].colour);
  }
}

void LogoScene() {
  LogoPoints points = MakeLogoPoints();
  std::array<LogoFaceTable, 2> tables = {NewLogoFaceTable(), NewLogoFaceTable()};
  ScreenCenterY = 80;
  ActivePage = 0;

  for (int frame = 1; frame <= kLogoFrames; ++frame) {
    for (int k = 0; k < kLogoPoints; ++k) {
      for (ProjectedPoint* p : {&points.front[k], &points.back[k]}) {
        // Turns about different axes don't commute, so changing the order of these three changes
        // the tumble.
        RotateAboutAxis(-4, 1, p->position);
        RotateAboutAxis(-5, 2, p->position);
        RotateAboutAxis(3, 3, p->position);
      }
    }
    FlipActivePage();
    // Replaces the old picture on the hidden page, which the faces alone would not cover.
    CopyPage(kBackgroundPage, ActivePage);
    LogoFaceTable& faces = tables[static_cast<std::size_t>(ActivePage)];
    BuildLogoFaces(points, faces);
    DrawLogoFaces(faces);
    ShowPage(ActivePage);
    // The work alone sets no pace; one retrace per frame makes the 360 frames about 5 s.
    WaitRetrace();
  }

  pc::DiscardWaitingKey();
  // With all planes enabled each byte written clears four pixels; 64000 bytes at 80 a row make 800
  // rows.
  SelectAllPlanes();
  FillVideo(0, 64000, 0);
}
