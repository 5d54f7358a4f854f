#pragma once

#include "platform/engine/model/Picture.h"
#include "platform/engine/model/Scene.h"

#include <string>

namespace kanvo {

// SceneCache keeps the scene of the picture while the picture stays as it is, so that the
// paints and hit tests between two changes share one build. It builds again only after it has
// been told that the picture changed; after a drag that moved one sub-picture and nothing else
// it places that part again in the scene it has. It remembers the notice of a cut scene it
// handed out last, so that a picture too large to draw whole is told once, not at every paint.
// It does not see the picture change by itself: whoever changes it says so.
class SceneCache {
public:
  /// The scene of \p picture, built now when the one kept is stale.
  [[nodiscard]] const Scene& scene(const Picture& picture, const Scene::ImageSize& imageSize);
  /// The picture changed: the next scene() builds again.
  void stale() { current = false; }
  /// True while the scene kept is the picture's as it is now.
  [[nodiscard]] bool isCurrent() const { return current; }
  /// Only the position of \p part changed in a current scene: its nodes are placed again.
  void placeAgain(const SubPicture& part);
  /// The notice of the scene built last, once, when it differs from the notice handed out
  /// before it; "" otherwise.
  [[nodiscard]] std::string takeNotice();

private:
  Scene built;
  bool current = false;
  std::string told;   ///< the notice of the last build that differed from the one before
  std::string unread; ///< that notice, until it is taken
};

} // namespace kanvo
