// The eight popups: a white card over the cover, the title in the theme colour, gold stars
// and rounded theme buttons.
#include <string>

#include "interface/SavedLevelRow.h"
#include "interface/Star.h"
#include "interface/layouts/LayoutKit.h"
#include "interface/layouts/ScreenIcons.h"
#include "interface/layouts/ScreenLayoutParts.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGameReview.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelComplete.h"
#include "interface/popups/PopupLevelFailed.h"
#include "interface/popups/PopupLevelOptions.h"
#include "interface/popups/PopupMyLevelSelected.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "localisation/TextArrangement.h"
#include "platform/Node.h"

using namespace platform;
using namespace LayoutKit;

namespace {

// These three colours are used without a Tint, so they stay the same whichever level theme is
// current. Only elements passed through Tint, directly or by Title and Themed, follow the theme.
const Color CARD{0.975f, 0.98f, 0.99f, 1};
const Color QUIT_GREY{0.55f, 0.6f, 0.68f, 1};
const Color DANGER{0.88f, 0.33f, 0.33f, 1};

struct Card {
    Node* screen;
    Node* card;
};

// A full-canvas popup node with its card in the middle.
template <class P>
std::pair<P*, Node*> MakePopup(Node* canvas, const std::string& name, Vec2 cardSize) {
    // The first half of every builder below: it creates the popup component and an empty card, and
    // the caller then fills the returned card node, sets the popup's fields and calls start()
    // itself. P must be a component with a BackgroundFill member that accepts an Image pointer.
    Node* screen = MakeFill(canvas, name);
    P* popup = screen->addComponent<P>();
    // The close button stands out over the card's corner and the shadow below it: the
    // group that must stay on the screen is that much larger than the card.
    Node* holder = MakeFitted(screen, "CardHolder", {cardSize.x + 60, cardSize.y + 60});
    // Made before the card so that it is drawn behind it. The drop of 14 units fits in the 30
    // units the holder adds on each side.
    Image* shadow = MakePanel(holder, "CardShadow", {cardSize.x, cardSize.y}, Color(0, 0, 0, 0.22f), 64);
    Place(shadow, CENTRE, {0, -14});
    shadow->raycastTarget = false;
    Image* card = MakePanel(holder, "Card", cardSize, CARD, 64);
    popup->BackgroundFill = card;
    // The popup is hidden before its contents exist, so the rest of the card is built under an
    // inactive node and nothing shows until the popup is opened.
    screen->setActive(false);
    return {popup, card->node()};
}

// `y` is measured from the card's top edge and is negative to go down. The white is just a
// starting colour, since the tint assigns the Blank role. Callers that need several lines or the
// Text role build their own text instead.
Text* Title(Node* card, float y, float width = 820, int size = 92) {
    Text* t = MakeText(card, "TitleText", {width, 130}, size, Color::white());
    Place(t, TOP, {0, y});
    Tint(t, Role::Blank);
    return t;
}

// The offset of 26 pushes the button past the card's top and right edges, yet stays below the 30
// units of room in CardHolder. Raising it above 30 would let the button leave the group that is
// kept on the screen. The caller still has to store the button in the popup's fields and its
// `buttons` list.
Button* CloseX(Node* card) {
    Button* b = MakeIconButton(card, "CloseButton", 110, QUIT_GREY, "close");
    Place(b, TOP_RIGHT, {26, 26});
    return b;
}

// Gives a main action the theme's Fill colour, which is why callers pass white to MakeButton
// first. The cast is unchecked: the button's targetGraphic must really be an Image.
Button* Themed(Button* b) {
    Tint(static_cast<Image*>(b->targetGraphic), Role::Fill);
    return b;
}

} // namespace

namespace ScreenLayoutParts {

PopupLevelComplete* LevelComplete(Node* canvas) {
    // Each builder registers the templates itself so that it can be called alone. Popups()
    // therefore runs this eight times, and it has to tolerate being repeated.
    RegisterTemplates();
    auto [p, card] = MakePopup<PopupLevelComplete>(canvas, "PopupLevelComplete", {940, 1240});
    // Both ray images come first so that the title, stars and texts are drawn over them. They
    // share one centre although their offsets differ: 140 + 1100 / 2 and 240 + 900 / 2 are both
    // 690 units below the card's top. Change a size and its offset must change by half as much.
    p->Rays1 = MakeImage(card, "Rays1", {1100, 1100}, ScreenIcons::Rays(), GOLD.withAlpha(0.5f));
    Place(p->Rays1, TOP, {0, -140});
    p->Rays2 = MakeImage(card, "Rays2", {900, 900}, ScreenIcons::Rays(), Color::white().withAlpha(0.5f));
    Place(p->Rays2, TOP, {0, -240});
    p->TitleText = Title(card, -70, 820, 104);
    // Sizes and positions are matched by index, left to right. The middle star is larger and 40
    // units higher; it covers x from -120 to 120 while the left one ends at -250 + 95 = -155,
    // leaving a gap of 35.
    const float sizes[3] = {190, 240, 190};
    const Vec2 pos[3] = {{-250, 250}, {0, 290}, {250, 250}};
    Star* stars[3];
    for (int i = 0; i < 3; ++i) {
        stars[i] = MakeStar(card, "Star" + std::to_string(i + 1), sizes[i]);
        Place(stars[i], CENTRE, pos[i]);
        // A faint dark backing replaces the star's own background colour, so an unearned star
        // still reads as an empty slot on the near-white card.
        stars[i]->Background->color = Color(0.1f, 0.15f, 0.25f, 0.16f);
    }
    p->Star1 = stars[0];
    p->Star2 = stars[1];
    p->Star3 = stars[2];
    p->stars = {stars[0], stars[1], stars[2]};

    p->Clock = MakeIcon(card, "Clock", "clock", 110);
    Place(p->Clock, CENTRE, {-260, 40});
    Tint(p->Clock, Role::Fill);
    // The number is right-aligned and ends at x = 30 + 160 = 190; the unit is left-aligned and
    // starts at 290 - 90 = 200. The two stay 10 units apart however many digits the time has.
    p->CompletionTimeValueText = MakeText(card, "CompletionTimeValueText", {320, 150}, 124, Color::white(),
                                          TextAnchor::MiddleRight);
    Place(p->CompletionTimeValueText, CENTRE, {30, 40});
    Tint(p->CompletionTimeValueText, Role::Text);
    p->CompletionTimeUnitText =
        MakeText(card, "CompletionTimeUnitText", {180, 100}, 58, Color::white(), TextAnchor::MiddleLeft);
    Place(p->CompletionTimeUnitText, CENTRE, {290, 26});
    Tint(p->CompletionTimeUnitText, Role::Text, 0.75f);

    // The panel spans x from -320 to 320 at the same height as the clock and time, so it covers
    // much of them. The two readouts are alternatives for one place and should not be visible
    // together.
    p->PointsPanel = MakePanel(card, "PointsPanel", {640, 170}, Color::white(), 50);
    Place(p->PointsPanel, CENTRE, {0, 40});
    Tint(p->PointsPanel, Role::FillLight, 0.6f);
    p->PointsPanel->raycastTarget = false;
    p->PointsEarnedText = MakeText(card, "PointsEarnedText", {600, 150}, 104, Color::white());
    Place(p->PointsEarnedText, CENTRE, {0, 40});
    Tint(p->PointsEarnedText, Role::Text);

    p->BestTimeText = MakeText(card, "BestTimeText", {600, 80}, 56, Color(0.85f, 0.55f, 0.05f));
    Place(p->BestTimeText, CENTRE, {0, -85});

    // Offsets from the bottom include the height of the button below: Quit fills 70 to 200 and
    // Continue starts at 230, a gap of 30.
    p->ContinueButton = Themed(MakeButton(card, "ContinueButton", {660, 160}, Color::white(), "Continue", "play", 64));
    Place(p->ContinueButton, BOTTOM, {0, 230});
    p->QuitButton = MakeButton(card, "QuitButton", {660, 130}, QUIT_GREY, "Quit", "back", 52);
    Place(p->QuitButton, BOTTOM, {0, 70});
    p->buttons = {p->ContinueButton, p->QuitButton};
    // Called last, once the fields and the `buttons` list are filled in, so that start() can rely
    // on them. A new element must be assigned above this line.
    p->start();
    return p;
}

PopupLevelFailed* LevelFailed(Node* canvas) {
    RegisterTemplates();
    auto [p, card] = MakePopup<PopupLevelFailed>(canvas, "PopupLevelFailed", {940, 820});
    p->TitleText = Title(card, -80, 820, 88);
    Image* icon = MakeIcon(card, "FailedIcon", "clock", 200);
    Place(icon, CENTRE, {0, 100});
    Tint(icon, Role::FillLight);
    // One image serves every failure reason. The three sprites below are kept ready to be swapped
    // into it, and its tint and position stay as set here; it starts out with the clock.
    p->ReasonIcon = icon;
    p->TimeUpSprite = Icon("clock");
    p->OneTouchSprite = Icon("oneTouch");
    p->NotEnoughPointsSprite = Icon("runway");
    p->RetryButton = Themed(MakeButton(card, "RetryButton", {660, 160}, Color::white(), "Retry", "play", 64));
    Place(p->RetryButton, BOTTOM, {0, 220});
    p->QuitButton = MakeButton(card, "QuitButton", {660, 130}, QUIT_GREY, "Quit", "back", 52);
    Place(p->QuitButton, BOTTOM, {0, 66});
    p->buttons = {p->RetryButton, p->QuitButton};
    p->start();
    return p;
}

PopupLevelOptions* LevelOptions(Node* canvas) {
    RegisterTemplates();
    auto [p, card] = MakePopup<PopupLevelOptions>(canvas, "PopupLevelOptions", {940, 620});
    p->TitleText = Title(card, -80);
    Image* icon = MakeIcon(card, "OptionsIcon", "options", 150);
    Place(icon, CENTRE, {0, 40});
    Tint(icon, Role::FillLight);
    p->QuitButton = MakeButton(card, "QuitButton", {660, 150}, DANGER, "Quit", "back", 60);
    Place(p->QuitButton, BOTTOM, {0, 70});
    p->CloseButton = CloseX(card);
    p->buttons = {p->QuitButton, p->CloseButton};
    p->start();
    return p;
}

PopupGuide* Guide(Node* canvas) {
    RegisterTemplates();
    auto [p, card] = MakePopup<PopupGuide>(canvas, "PopupGuide", {940, 1000});
    p->GuideTitle = Title(card, -80);
    // The init-capture copies `card` because it is a structured binding, which C++17 does not let
    // a lambda capture directly.
    auto icon = [&, card = card](const char* nodeName, const char* iconName) {
        Image* img = MakeIcon(card, nodeName, iconName, 210);
        Place(img, CENTRE, {0, 190});
        Tint(img, Role::Fill);
        // All seven icons lie on the same spot, so each starts hidden and only the one that suits
        // the guide should be switched on.
        img->node()->setActive(false);
        return img;
    };
    p->SaveIcon = icon("SaveIcon", "save");
    p->GuideIcon = icon("GuideIcon", "jungle");
    p->EndlessIcon = icon("EndlessIcon", "endless");
    p->CustomIcon = icon("CustomIcon", "myLevels");
    p->OneTouchIcon = icon("OneTouchIcon", "oneTouch");
    p->RunwayIcon = icon("RunwayIcon", "runway");
    p->ReverseIcon = icon("ReverseIcon", "gems");
    p->GuideDescription = MakeText(card, "GuideDescription", {820, 250}, 60, Color::white());
    p->GuideDescription->multiline = true;
    Place(p->GuideDescription, CENTRE, {0, -20});
    Tint(p->GuideDescription, Role::Text);
    // Sits where the icons do, as another alternative for that place. Grouping the star and number
    // under one node lets them be shown or hidden together; unlike the icons, it is not hidden
    // here.
    Node* holder = MakeNode(card, "StarsHolder", {420, 150}, CENTRE, {0, 190});
    p->StarsHolder = RectOf(holder);
    p->StarIcon = MakeStar(holder, "StarIcon", 140);
    Place(p->StarIcon, CENTRE, {-100, 0});
    p->StarsRequiredText = MakeText(holder, "StarsRequiredText", {230, 140}, 110, Color::white(), TextAnchor::MiddleLeft);
    Place(p->StarsRequiredText, CENTRE, {105, 0});
    Tint(p->StarsRequiredText, Role::Text);
    p->OKButton = Themed(MakeButton(card, "OKButton", {560, 150}, Color::white(), "", "check", 60));
    Place(p->OKButton, BOTTOM, {0, 70});
    p->buttons = {p->OKButton};
    p->start();
    return p;
}

PopupConfirmation* Confirmation(Node* canvas) {
    RegisterTemplates();
    auto [p, card] = MakePopup<PopupConfirmation>(canvas, "PopupConfirmation", {940, 640});
    // Built by hand rather than with Title() because a question may need several lines: the box is
    // 300 high instead of 130, and the text takes the Text role.
    p->TitleText = MakeText(card, "TitleText", {820, 300}, 76, Color::white());
    p->TitleText->multiline = true;
    Place(p->TitleText, TOP, {0, -60});
    Tint(p->TitleText, Role::Text);
    p->YesButton = Themed(MakeButton(card, "YesButton", {390, 150}, Color::white(), "Yes", "", 60));
    Place(p->YesButton, BOTTOM, {-215, 70});
    p->NoButton = MakeButton(card, "NoButton", {390, 150}, QUIT_GREY, "No", "", 60);
    Place(p->NoButton, BOTTOM, {215, 70});
    // Overlaps the other two buttons: Yes covers x from -410 to -20, No from 20 to 410, and OK
    // from -280 to 280. Show either the pair or OK alone, never all three.
    p->OKButton = Themed(MakeButton(card, "OKButton", {560, 150}, Color::white(), "OK", "", 60));
    Place(p->OKButton, BOTTOM, {0, 70});
    p->buttons = {p->YesButton, p->NoButton, p->OKButton};
    p->start();
    return p;
}

PopupGameReview* GameReview(Node* canvas) {
    RegisterTemplates();
    auto [p, card] = MakePopup<PopupGameReview>(canvas, "PopupGameReview", {940, 1060});
    p->DescriptionText = MakeText(card, "DescriptionText", {780, 260}, 76, Color::white());
    p->DescriptionText->multiline = true;
    Place(p->DescriptionText, TOP, {0, -90});
    Tint(p->DescriptionText, Role::Text);
    // The three answers are stacked from the bottom in steps of 165, a height of 150 plus a gap of
    // 15. Only the favourable one takes the theme colour.
    p->GoodButton = Themed(MakeButton(card, "GoodButton", {660, 150}, Color::white(), "Great!", "star", 60));
    Place(p->GoodButton, BOTTOM, {0, 400});
    p->MediocreButton = MakeButton(card, "MediocreButton", {660, 150}, QUIT_GREY, "Mediocre", "check", 60);
    Place(p->MediocreButton, BOTTOM, {0, 235});
    p->BadButton = MakeButton(card, "BadButton", {660, 150}, QUIT_GREY, "Boring", "close", 60);
    Place(p->BadButton, BOTTOM, {0, 70});
    p->CloseButton = CloseX(card);
    p->buttons = {p->GoodButton, p->MediocreButton, p->BadButton, p->CloseButton};
    p->start();
    return p;
}

PopupSaveEditorLevel* SaveEditorLevel(Node* canvas) {
    RegisterTemplates();
    auto [p, card] = MakePopup<PopupSaveEditorLevel>(canvas, "PopupSaveEditorLevel", {940, 660});
    p->TitleText = Title(card, -80);
    Image* field = MakePanel(card, "LevelNameInputText", {800, 140}, Color::white(), 36);
    Place(field, CENTRE, {0, 40});
    Tint(field, Role::FillLight, 0.45f);
    auto* input = field->node()->addComponent<InputField>();
    // The suggested name is selected when the field takes the selection: typing replaces it.
    input->selectAllOnFocus = true;
    // Starts with no width and disabled, as nothing is selected yet. It is made before the text so
    // that it is drawn behind the letters, and it ignores raycasts so that it does not take
    // presses meant for the field.
    input->selectionHighlight =
        MakePanel(field->node(), "Selection", {0, 96}, Color(0.3f, 0.58f, 1.0f, 0.45f), 14);
    Place(input->selectionHighlight, LEFT, {24, 0});
    input->selectionHighlight->raycastTarget = false;
    input->selectionHighlight->enabled = false;
    // Centred in the 800 wide field, the 740 wide text starts 30 units from the left edge, so the
    // highlight placed at 24 begins 6 units before the first letter.
    Text* text = MakeText(field->node(), "Text", {740, 110}, 64, Color::white(), TextAnchor::MiddleLeft);
    Tint(text, Role::Text);
    input->textComponent = text;
    input->characterLimit = 40;
    // A name typed in a right-to-left script is kept as typed and drawn in display order.
    input->displayText = [](const std::string& typed) { return TextArrangement::ForDisplay(typed); };
    p->LevelNameInputText = input;
    p->SaveButton = Themed(MakeButton(card, "SaveButton", {560, 150}, Color::white(), "Save", "save", 60));
    Place(p->SaveButton, BOTTOM, {0, 70});
    p->CloseButton = CloseX(card);
    p->buttons = {p->SaveButton, p->CloseButton};
    p->start();
    return p;
}

PopupMyLevelSelected* MyLevelSelected(Node* canvas) {
    RegisterTemplates();
    auto [p, card] = MakePopup<PopupMyLevelSelected>(canvas, "PopupMyLevelSelected", {940, 920});
    p->TitleText = Title(card, -80);
    Node* previewHolder = MakeNode(card, "Preview", {380, 60}, CENTRE, {0, 140});
    // The row is the same one the saved levels list uses, so the scale is set on its holder: 92
    // percent of the list's size, without altering the row itself.
    previewHolder->setLocalScale({ScreenLayoutParts::LIST_SCALE * 0.92f, ScreenLayoutParts::LIST_SCALE * 0.92f, 1});
    p->levelPreview = ScreenLayoutParts::MakeSavedLevelRow(previewHolder, "levelPreview");
    // Shown, not pressed: the popup's own buttons act on it.
    if (p->levelPreview->HitAreaButton) p->levelPreview->HitAreaButton->node()->setActive(false);
    // Play and Delete, each 400 wide and centred at -215 and 215, leave a gap of 30 and together
    // span 830, the width of the Share button above them.
    p->PlayButton = Themed(MakeButton(card, "PlayButton", {400, 150}, Color::white(), "Play", "play", 58));
    Place(p->PlayButton, BOTTOM, {-215, 70});
    p->DeleteButton = MakeButton(card, "DeleteButton", {400, 150}, DANGER, "Delete", "delete", 58);
    Place(p->DeleteButton, BOTTOM, {215, 70});
    p->ShareButton = MakeButton(card, "ShareButton", {830, 130}, QUIT_GREY, "Share", "", 54);
    Place(p->ShareButton, BOTTOM, {0, 250});
    p->CloseButton = CloseX(card);
    p->buttons = {p->PlayButton, p->DeleteButton, p->ShareButton, p->CloseButton};
    p->start();
    return p;
}

// Builds every popup once under the same canvas, all hidden. Creation order is also drawing order
// among them, so a popup that must open over another has to be created after it.
PopupsLayout Popups(Node* canvas) {
    PopupsLayout out;
    out.popupLevelOptions = LevelOptions(canvas);
    out.popupLevelFailed = LevelFailed(canvas);
    out.popupLevelComplete = LevelComplete(canvas);
    out.popupConfirmation = Confirmation(canvas);
    out.popupGameReview = GameReview(canvas);
    out.popupSaveEditorLevel = SaveEditorLevel(canvas);
    out.popupMyLevelSelected = MyLevelSelected(canvas);
    // The guide can open over any other popup (a star unlocking a world), so it is drawn last.
    out.popupGuide = Guide(canvas);
    return out;
}

} // namespace ScreenLayoutParts
