/*
 * Keeps the one presenter in a shared pointer that install() overwrites without deleting.
 */
#include "platform/framework/ModalPresenter.h"

namespace kanvo {

namespace {
ModalPresenter* current = nullptr;
}

void ModalPresenter::install(ModalPresenter* presenter) { current = presenter; }

ModalPresenter* ModalPresenter::installed() { return current; }

} // namespace kanvo
