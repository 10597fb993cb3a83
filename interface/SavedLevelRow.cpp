#include "interface/SavedLevelRow.h"

#include "flow/Utils.h"
#include "interface/Star.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {
void show(const platform::Component* c, bool on) {
    if (c && c->node()) c->node()->setActive(on);
}
} // namespace

void SavedLevelRow::Activate(int index, const std::string& saveName, int rows, int columns,
                             const std::string& tileType, const std::string& mirrorsType,
                             int highestDifficultyCompleted, std::int64_t bestTime) {
    p_index = index;
    // Names are free text of any length; a long one shrinks a little, then is cut short
    // rather than run under the stars.
    TextFit::SetAndShortenText(SaveNameText, saveName);
    // No board is wider than two digits: a saved size beyond three is damage, shown as "?"
    // rather than a number that runs into the best time beside it.
    const auto size = [](int n) { return n >= 0 && n <= 999 ? std::to_string(n) : std::string("?"); };
    TextFit::SetAndArrangeText(RowsColumnsText, "", size(rows) + " / " + size(columns), false);
    show(TileSquare, tileType == "square");
    show(TileTriangle, tileType == "triangle");
    show(TileHexagon, tileType == "hexagon");
    show(MirrorsTypeHorizontal, mirrorsType == "1horizontal");
    show(MirrorsTypeVertical, mirrorsType == "1vertical");
    show(MirrorsTypePlus, mirrorsType == "2");
    TextFit::SetAndArrangeText(BestTimeText, bestTime != 0 ? "" : LanguageManager::MY_LEVELS_INCOMPLETE,
                               bestTime != 0 ? Utils::GetTimeByMinAndSec(bestTime) : "", false);
    Star* starList[] = {Star1, Star2, Star3};
    for (Star* s : starList)
        if (s) s->ShowEmpty();
    for (int i = 0; i < 3; ++i)
        if (starList[i] && i < highestDifficultyCompleted) starList[i]->ShowFull(false, 0, false, 0);
    ScreenBase::Activate();
}

void SavedLevelRow::ShowDamaged() {
    TextFit::SetAndArrangeText(BestTimeText, LanguageManager::MY_LEVELS_DAMAGED, "", false);
    for (Star* s : {Star1, Star2, Star3})
        if (s) s->ShowEmpty();
}

void SavedLevelRow::Deactivate() {
    ScreenBase::Deactivate();
}
