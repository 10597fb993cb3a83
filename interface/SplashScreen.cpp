/*
 * Runs the splash from full cover to removal. SetDeactivation resets the flags, speeds and pending
 * calls, then schedules the Start methods, which do nothing but raise flags. fixedUpdate reads
 * those flags and moves or fades by a set amount per fixed step, so the pace follows the step rate
 * rather than the frame rate.
 */
#include "interface/SplashScreen.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

template <class T>
void setShown(T* c, bool shown) {
    if (c && c->node()) c->node()->setActive(shown);
}

template <class T>
bool shown(T* c) {
    return c && c->node() && c->node()->activeSelf();
}

platform::RectTransform* rectOf(const platform::Component* c) {
    return c && c->node() ? c->node()->getComponent<platform::RectTransform>() : nullptr;
}

void moveY(const platform::Component* c, float dy) {
    if (auto* rt = rectOf(c)) rt->anchoredPosition.y += dy;
}

} // namespace

void SplashScreen::SetDeactivation(float time, bool coverOnly_) {
    coverOnly = coverOnly_;
    deactivationActive = moveTitleActive = moveCompanyActive = false;
    titleMoveSpeed = companyMoveSpeed = 0;
    // Calls pending from an earlier SetDeactivation would otherwise raise the flags just cleared.
    cancelInvoke();
    if (Background) Background->color = Background->color.withAlpha(1);
    setShown(Background, true);
    if (coverOnly) {
        for (platform::Component* c : std::initializer_list<platform::Component*>{BlackCover, MirroringEffect, Title,
                                                                                   TitleReflection, Company})
            setShown(c, false);
        invoke(time, [this] { StartDeactivation(); });
        return;
    }
    if (BlackCover) BlackCover->color = BlackCover->color.withAlpha(1);
    setShown(BlackCover, true);
    if (auto* rt = rectOf(TitleReflection)) titleReflectionOriginYPos = rt->anchoredPosition.y;
    if (auto* rt = rectOf(Company)) companyOriginYPos = rt->anchoredPosition.y;
    // The full splash lasts at least 3 seconds, so with a time of 1 the company starts at 2.25,
    // the title at 2.5 and the fade at 3.
    const float t = std::max(time, 3.0f);
    invoke(t - 0.75f, [this] { StartMoveCompany(); });
    invoke(t - 0.5f, [this] { StartMoveTitle(); });
    invoke(t, [this] { StartDeactivation(); });
}

void SplashScreen::StartDeactivation() { deactivationActive = true; }
void SplashScreen::StartMoveTitle() { moveTitleActive = true; }
void SplashScreen::StartMoveCompany() { moveCompanyActive = true; }

void SplashScreen::fixedUpdate() {
    auto fade = [this] {
        if (!isActive()) return;
        // A missing Background counts as alpha 0 and deactivates at once, so the else branch has a
        // Background to work on.
        const float alpha = Background ? Background->color.a : 0;
        if (alpha <= 0.085f)
            Deactivate();
        else
            Background->color = Background->color.withAlpha(alpha - 0.085f);
    };
    if (coverOnly) {
        if (deactivationActive) fade();
        return;
    }
    // Two fades per step: from alpha 1 the twelfth fade deactivates, which takes 6 steps here and
    // 12 with coverOnly.
    if (deactivationActive) {
        fade();
        fade();
    }
    if (moveTitleActive) {
        titleMoveSpeed += 5;
        moveY(Title, titleMoveSpeed);
        moveY(TitleReflection, -titleMoveSpeed);
        // The speed grows by 5 each step, so the reflection has sunk 950 after 19 steps and 1050
        // after 20, when the effect goes.
        if (auto* rt = rectOf(TitleReflection))
            if (titleReflectionOriginYPos - rt->anchoredPosition.y >= 1000) setShown(MirroringEffect, false);
    }
    if (moveCompanyActive) {
        companyMoveSpeed += 5;
        moveY(Company, -companyMoveSpeed);
    }
    if (shown(BlackCover)) {
        const float alpha = BlackCover->color.a;
        if (alpha <= 0.05f)
            setShown(BlackCover, false);
        else
            BlackCover->color = BlackCover->color.withAlpha(alpha - 0.05f);
    }
}
