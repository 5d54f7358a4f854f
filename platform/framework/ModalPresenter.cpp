#include "platform/framework/ModalPresenter.h"

namespace {
ModalPresenter* current = nullptr;
}

void ModalPresenter::install(ModalPresenter* presenter) { current = presenter; }

ModalPresenter* ModalPresenter::installed() { return current; }
