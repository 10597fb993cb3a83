#include "interface/popups/PopupGameReview.h"

#include "platform/Ui.h"

void PopupGameReview::Activate() {
    // stub
}

void PopupGameReview::GoodClicked() {
    // stub
}

void PopupGameReview::MediocreClicked() {
    // stub
}

void PopupGameReview::BadClicked() {
    // stub
}

void PopupGameReview::CloseClicked() {
    // stub
}

void PopupGameReview::start() {
    // stub
}
