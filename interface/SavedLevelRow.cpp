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
    // Names are free text of any length; a long one shrinks rather than runs off the row.
    TextFit::SetAndArrangeText(SaveNameText, "", saveName, false);
    // Fitted like the name: an absurd saved size shrinks inside its box instead of running
    // over the row.
    TextFit::SetAndArrangeText(RowsColumnsText, "", std::to_string(rows) + " / " + std::to_string(columns), false);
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
