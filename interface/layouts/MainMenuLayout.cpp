// The main menu: the game's name with its reflection, one button per world, sound and
// options; and the stars counter shared with the campaign map.
#include <string>

#include "board/BoardContext.h"
#include "interface/MainMenu.h"
#include "content/Worlds.h"
#include "interface/MyStars.h"
#include "interface/PointerArrow.h"
#include "interface/WorldButton.h"
#include "interface/layouts/LayoutKit.h"
#include "interface/layouts/ScreenIcons.h"
#include "interface/layouts/ScreenLayoutParts.h"
#include "platform/Node.h"

using namespace platform;
using namespace LayoutKit;

namespace {

struct WorldIcons {
    Image* CampaignRegularIcon;
    Image* CampaignOneTouchIcon;
    Image* CampaignMixedIcon;
    Image* CampaignRunwayIcon;
    Image* CampaignReverseIcon;
    Image* EndlessIcon;
    Image* MyLevelsIcon;
};

// One world button: the background (open or locked), a glow, the world's icon and title,
// or the lock with the star cost. Wide buttons put the icon beside the title.
Button* MakeWorldButton(Node* parent, const std::string& name, Vec2 size, Vec2 pos, bool wide) {
    Node* n = MakeNode(parent, name, size, CENTRE, pos);
    const float radius = 44;
    Image* glow = MakeImage(n, "Glow", {size.x + 80, size.y + 80}, ScreenIcons::Glow(), GOLD);
    Image* background = MakeImage(n, "Background", size, nullptr);
    background->preserveAspect = false;
    background->raycastTarget = true;
    Tint(background, Role::Fill);
    Node* light = MakeNode(n, "Light", {size.x - 2 * radius, 26}, TOP, {0, -16});
    auto* li = light->addComponent<Image>();
    li->color = Color::white().withAlpha(BoardContext::GENERAL_LIGHT_ALPHA);
    li->sliced = true;
    li->cornerRadius = 13;
    li->raycastTarget = false;

    auto* button = n->addComponent<Button>();
    button->targetGraphic = background;
    auto* wb = n->addComponent<WorldButton>();
    wb->Background = background;
    wb->Glow = glow;
    wb->AvailableBackground = Sprite::roundedRect("worldAvailable", size.x, size.y, radius, Color::white());
    wb->LockedBackground = Sprite::roundedRect("worldLocked", size.x, size.y, radius, Color(0.5f, 0.52f, 0.58f));
    background->sprite = wb->AvailableBackground;
    wb->AvailableOutlineColor = Color::white();
    wb->LockedOutlineColor = Color(1, 1, 1, 0.85f);

    const float iconSize = wide ? 150 : 120;
    const Vec2 iconPos = wide ? Vec2{-size.x / 2 + 130, 0} : Vec2{0, 32};
    auto icon = [&](const char* nodeName, const char* iconName) {
        Image* img = MakeIcon(n, nodeName, iconName, iconSize);
        Place(img, CENTRE, iconPos);
        return img;
    };
    wb->CampaignRegularIcon = icon("CampaignRegularIcon", "basic");
    wb->CampaignOneTouchIcon = icon("CampaignOneTouchIcon", "oneTouch");
    wb->CampaignMixedIcon = icon("CampaignMixedIcon", "jungle");
    wb->CampaignRunwayIcon = icon("CampaignRunwayIcon", "runway");
    wb->CampaignReverseIcon = icon("CampaignReverseIcon", "gems");
    wb->EndlessIcon = icon("EndlessIcon", "endless");
    wb->MyLevelsIcon = icon("MyLevelsIcon", "myLevels");

    wb->WorldTextField = MakeText(n, "WorldTextField", wide ? Vec2{size.x - 320, 110} : Vec2{size.x - 40, 70},
                                  wide ? 80 : 50, Color::white());
    Place(wb->WorldTextField, CENTRE, wide ? Vec2{70, 0} : Vec2{0, -70});

    wb->LockedIcon = MakeIcon(n, "LockedIcon", "lock", 96);
    Place(wb->LockedIcon, CENTRE, {0, 38});
    wb->StarIcon = MakeIcon(n, "StarIcon", "star", 62, GOLD);
    Place(wb->StarIcon, CENTRE, {-62, -64});
    wb->StarsTextField = MakeText(n, "StarsTextField", {150, 70}, 54, Color::white(), TextAnchor::MiddleLeft);
    Place(wb->StarsTextField, CENTRE, {48, -64});
    wb->start();
    wb->UpdateVisuals(name == "CampaignButton" ? Worlds::CAMPAIGN_REGULAR : "", false, 0);
    return button;
}

// The counter: a pill with the gold star and the number, top right; flying stars cross the
// whole canvas on their way to it.
MyStars* MakeMyStars(Node* canvas) {
    Node* n = MakeFill(canvas, "MyStars");
    auto* stars = n->addComponent<MyStars>();
    Image* pill = MakePanel(n, "StarsPanel", {290, 112}, Color(0, 0, 0, 0.28f), 56);
    Place(pill, TOP_RIGHT, {-36, -54});
    pill->raycastTarget = false;
    ShrinkWithColumn(pill);
    Image* starIcon = MakeIcon(pill->node(), "Star", "star", 92, GOLD);
    Place(starIcon, LEFT, {14, 0});
    stars->star = RectOf(starIcon);
    stars->StarsText = MakeText(pill->node(), "StarsText", {160, 90}, 62, Color::white(), TextAnchor::MiddleCenter);
    Place(stars->StarsText, RIGHT, {-18, 0});
    stars->StarsText->text = "0";
    Node* holder = MakeFill(n, "StarsAnimationHolder");
    stars->StarsAnimationHolder = RectOf(holder);
    stars->BackgroundFill = pill;
    return stars;
}

} // namespace

namespace ScreenLayoutParts {

::MainMenu* MainMenuScreen(Node* canvas) {
    RegisterTemplates();
    Node* screen = MakeFill(canvas, "MainMenu");
    auto* menu = screen->addComponent<::MainMenu>();
    // One portrait column, centred on wide screens too.
    Node* column = MakeColumn(screen);

    // The name and its mirror image: the game in one glance.
    Text* title = MakeText(column, "GameTitle", {960, 170}, 132, Color::white());
    Place(title, TOP, {0, -190});
    title->text = "Glintpuzzle";
    Node* mirrorLine = MakeNode(column, "MirrorLine", {760, 6}, TOP, {0, -364});
    Tint(mirrorLine->addComponent<Image>(), Role::FillLight, 0.8f)->raycastTarget = false;
    Text* reflection = MakeText(column, "GameTitleReflection", {960, 170}, 132, Color::white());
    Place(reflection, TOP, {0, -370});
    reflection->text = "Glintpuzzle";
    reflection->node()->setLocalScale({1, -1, 1});
    Tint(reflection, Role::FillLight, 0.22f);

    menu->CampaignButton = MakeWorldButton(column, "CampaignButton", {900, 250}, {0, 330}, true);
    const float colX = 232, w = 436, h = 250;
    menu->RunwayButton = MakeWorldButton(column, "RunwayButton", {w, h}, {-colX, 40}, false);
    menu->ReverseButton = MakeWorldButton(column, "ReverseButton", {w, h}, {colX, 40}, false);
    menu->MyLevelsButton = MakeWorldButton(column, "MyLevelsButton", {w, h}, {-colX, -250}, false);
    menu->EndlessButton = MakeWorldButton(column, "EndlessButton", {w, h}, {colX, -250}, false);
    menu->OneTouchButton = MakeWorldButton(column, "OneTouchButton", {w, h}, {-colX, -540}, false);
    menu->MixedButton = MakeWorldButton(column, "MixedButton", {w, h}, {colX, -540}, false);

    menu->SoundButton = MakeIconButton(column, "SoundButton", 140, Color(0, 0, 0, 0.25f), "soundOn");
    Place(menu->SoundButton, BOTTOM, {-100, 44});
    menu->SoundOnIcon = menu->SoundButton->node()->find("Icon")->getComponent<Image>();
    menu->SoundOffIcon = MakeIcon(menu->SoundButton->node(), "SoundOffIcon", "soundOff", 70);
    menu->SoundOffIcon->node()->setActive(false);
    menu->OptionsButton = MakeIconButton(column, "OptionsButton", 140, Color(0, 0, 0, 0.25f), "options");
    Place(menu->OptionsButton, BOTTOM, {100, 44});
    menu->ResetProgressButton =
        MakeButton(column, "ResetProgressButton", {560, 92}, Color(0.86f, 0.3f, 0.3f), "Reset progress", "", 42);
    // In the gap between the lowest world buttons and the sound and options buttons.
    Place(menu->ResetProgressButton, BOTTOM, {0, 196});
    menu->ResetProgressButton->node()->setActive(false);

    // The ceremony arrow rests 0.3 of a button's height above its centre and bounces 50 up:
    // this size, hung that far below its pivot, dips onto its own button's icon and stays
    // clear of the label and cost of the button above.
    Image* arrow = MakeIcon(column, "NewFeaturePointer", "arrow", 84, GOLD);
    RectOf(arrow)->pivot = {0.5f, 0.38f};
    menu->NewFeaturePointer = arrow->node()->addComponent<PointerArrow>();
    arrow->node()->setActive(false);

    menu->buttons = {menu->CampaignButton, menu->RunwayButton,  menu->ReverseButton, menu->MyLevelsButton,
                     menu->EndlessButton,  menu->OneTouchButton, menu->MixedButton,   menu->SoundButton,
                     menu->OptionsButton};
    menu->start();
    screen->setActive(false);
    return menu;
}

::MyStars* MyStarsCounter(Node* canvas) {
    ::MyStars* stars = MakeMyStars(canvas);
    stars->node()->setActive(false);
    return stars;
}

MainMenuLayout MainMenu(Node* canvas) {
    MainMenuLayout out;
    out.mainMenu = MainMenuScreen(canvas);
    out.myStars = MyStarsCounter(canvas);
    return out;
}

} // namespace ScreenLayoutParts
