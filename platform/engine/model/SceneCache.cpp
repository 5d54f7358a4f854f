/*
 * Builds a scene only when the kept one is stale, and queues its notice for one reading when the
 * text differs.
 */
#include "platform/engine/model/SceneCache.h"

#include <cassert>
#include <utility>

namespace kanvo {

const Scene& SceneCache::scene(const Picture& picture, const Scene::ImageSize& imageSize) {
  if (current) return built;
  built = Scene::build(picture, imageSize);
  current = true;
  // An unchanged notice is not queued again; a change to "" also drops one not yet taken.
  if (built.notice() != told) {
    told = built.notice();
    unread = told;
  }
  return built;
}

void SceneCache::placeAgain(const SubPicture& part) {
  assert(current && "only a scene of the picture as it is can move a part in place");
  (void)built.placeAgain(part);
}

std::string SceneCache::takeNotice() { return std::exchange(unread, std::string()); }

} // namespace kanvo
