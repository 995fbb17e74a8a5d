#include "scenes/voxel_scene.h"

#include <memory>

#include "pc/ports.h"
#include "vga/archive_layout.h"
#include "vga/display.h"
#include "vga/load_gif.h"

namespace {

constexpr std::uint16_t kHeightMap = 2 * PageBytes;  // the picture in page 2, never shown
constexpr int kFirstBaseRow = 50;
constexpr int kLastBaseRow = 177;
constexpr int kByteColumns = 80;
constexpr int kLowestHeight = 192;  // heights 192..255 are runs of 1..64 bytes

// Floor of a quotient by 4 for negative numerators too.
std::int16_t FloorQuarter(int n) { return static_cast<std::int16_t>((n - (n < 0 ? 3 : 0)) / 4); }

}  // namespace

void RenderVoxelFrame(const VoxelCamera& camera) {
  SelectAllPlanes();  // each byte is four equal pixels
  const auto page = static_cast<std::uint16_t>(ActivePage * PageBytes);
  for (int i = kFirstBaseRow; i <= kLastBaseRow; ++i) {
    const auto v = static_cast<std::uint16_t>(i + camera.y);
    const auto row_start = static_cast<std::uint16_t>(kHeightMap + 80 * v);
    const auto divisor = static_cast<std::uint16_t>(i + 78);
    for (int k = 0; k < kByteColumns; ++k) {
      const auto j = static_cast<std::uint16_t>(camera.x + k);
      // Nearer rows magnify the picture about its column 0, up to twice at the bottom.
      const auto u = static_cast<std::uint16_t>(static_cast<std::uint16_t>(j * 128) / divisor);
      SetReadMap(static_cast<std::uint8_t>(u % 4));
      const int h = pc::ReadVideo(static_cast<std::uint16_t>(row_start + u / 4));
      // Values below 192 draw nothing; a run that would rise above row 0 is cut there.
      for (int t = 0; t <= h - kLowestHeight && t <= i; ++t) {
        pc::WriteVideo(static_cast<std::uint16_t>(page + 80 * (i - t) + k),
                       static_cast<std::uint8_t>(kLowestHeight + t));
      }
    }
  }
}

void ShowVoxelFrame(const VoxelCamera& camera) {
  FlipActivePage();
  ClearActivePage();
  RenderVoxelFrame(camera);
  ShowPage(ActivePage);
  WaitRetrace();
}

void VoxelScene() {
  ClearVideoMemory();
  auto camera = std::make_unique<VoxelCamera>();
  LoadGif(GraphicsArchive, kHeightPicture, kHeightMap);
  ActivePage = 0;
  ShowPage(0);
  *camera = {10, -15};

  // The flight: seven counted phases; each frame is drawn before the camera moves on.
  for (int n = 30; n <= 200; ++n) {  // across and up the picture
    ShowVoxelFrame(*camera);
    camera->x = static_cast<std::int16_t>(n - 20);
    camera->y = FloorQuarter(-n);
  }
  for (int n = -50; n <= -20; ++n) {
    ShowVoxelFrame(*camera);
    camera->y = static_cast<std::int16_t>(n);
  }
  for (int n = -20; n >= -50; --n) {
    ShowVoxelFrame(*camera);
    camera->y = static_cast<std::int16_t>(n);
  }
  std::int16_t s = camera->y;
  for (int n = s; n <= s + 60; ++n) {
    ShowVoxelFrame(*camera);
    camera->y = static_cast<std::int16_t>(n);
  }
  for (int n = 180; n >= 30; --n) {  // back across, drifting with the column
    ShowVoxelFrame(*camera);
    camera->x = static_cast<std::int16_t>(n);
    camera->y = static_cast<std::int16_t>(n / 4 + s);
  }
  s = camera->y;
  for (int n = s; n <= s + 60; ++n) {
    ShowVoxelFrame(*camera);
    camera->y = static_cast<std::int16_t>(n);
  }
  for (int n = 60; n >= 0; --n) {
    ShowVoxelFrame(*camera);
    camera->y = static_cast<std::int16_t>(s + n);
  }

  ShowPage(ActivePage);
  pc::Delay(1000);
  camera.reset();
  pc::DiscardWaitingKey();
}
