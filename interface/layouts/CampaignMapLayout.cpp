// The campaign map: a tall scrolled holder of mission buttons and side tiles over the theme
// background, the back button, the edge pointers and the pooled map templates.
#include <cmath>
#include <string>

#include "interface/CampaignDisplayer.h"
#include "interface/CampaignMapSideTiles.h"
#include "interface/CampaignMissionButton.h"
#include "interface/PointerArrow.h"
#include "interface/ScreenBase.h"
#include "interface/Star.h"
#include "interface/layouts/LayoutKit.h"
#include "interface/layouts/ScreenIcons.h"
#include "interface/layouts/ScreenLayoutParts.h"
#include "platform/Node.h"
#include "platform/Templates.h"

using namespace platform;
using namespace LayoutKit;

namespace {

// Sizes in the mission button and side tile are design units times T, so one factor resizes them
// together with their inner offsets.
constexpr float T = ScreenLayoutParts::MAP_TEMPLATE_SCALE;

// Draws a round button face from four 48-sided polygons, listed from back to front: a shadow set 4
// units low, the rim, the face and the shine. A face of radius 42 on a rim of 50 leaves an 8-unit
// ring. The shine has radius 26 and is raised by 14, so its top reaches 40 and stays within the
// face.
SpritePtr disc(const std::string& name, Color rim, Color face, Color shine) {
    std::vector<Polygon> polys;
    auto circle = [](float r, Color c, float dy) {
        Polygon p;
        p.color = c;
        for (int i = 0; i < 48; ++i) {
            // One step is 7.5 degrees; i stops at 47, so the first point is not repeated at the
            // end.
            float a = static_cast<float>(i) / 48.0f * 6.2831853f;
            p.points.push_back({r * std::cos(a), dy + r * std::sin(a)});
        }
        return p;
    };
    polys.push_back(circle(50, Color(0, 0, 0, 0.25f), -4));
    polys.push_back(circle(50, rim, 0));
    polys.push_back(circle(42, face, 0));
    polys.push_back(circle(26, shine, 14));
    return Sprite::make(name, std::move(polys));
}

// Builds the mission button on a bare root. The component is handed one disc per mission state,
// and ButtonImage starts on the incomplete one.
void BuildMissionButton(Node& root) {
    auto* rt = root.addComponent<RectTransform>();
    rt->sizeDelta = {170 * T, 170 * T};
    auto* mb = root.addComponent<CampaignMissionButton>();
    mb->LockedMission = disc("missionLocked", Color(0.55f, 0.58f, 0.64f), Color(0.68f, 0.71f, 0.77f),
                             Color(1, 1, 1, 0.10f));
    mb->CompletedMission = disc("missionCompleted", Color(0.86f, 0.9f, 0.98f), Color::white(), Color(1, 1, 1, 0));
    mb->IncompleteMission = disc("missionIncomplete", Color(0.93f, 0.62f, 0.12f), GOLD, Color(1, 1, 1, 0.22f));
    mb->CompletedMissionGlow = ScreenIcons::Glow();
    mb->IncompleteMissionGlow = ScreenIcons::Glow();

    // Added before the disc so that the disc is drawn over it; 300 against 170 leaves 65 units of
    // glow on each side, before T.
    Image* glow = MakeImage(&root, "GlowImage", {300 * T, 300 * T}, ScreenIcons::Glow(), Color(1, 0.93f, 0.7f, 1));
    mb->GlowImage = glow;
    Image* image = MakeImage(&root, "ButtonImage", {170 * T, 170 * T}, mb->IncompleteMission);
    image->raycastTarget = true;
    mb->ButtonImage = image;
    // The button sits on the root while its graphic is the child image, which is why that image
    // has to take raycasts. The listener keeps a raw mb pointer, which works because both
    // components live on this node.
    mb->MissionButton = root.addComponent<Button>();
    mb->MissionButton->targetGraphic = image;
    mb->MissionButton->addListener([mb] { mb->Clicked(); });
    mb->CampaignNumberText = MakeText(&root, "CampaignNumberText", {150 * T, 100 * T}, static_cast<int>(66 * T),
                                      Color(0.1f, 0.2f, 0.35f));
    // Replaces the dark colour just given and leaves a ThemeTint, so ApplyTheme can recolour the
    // number later.
    Tint(mb->CampaignNumberText, Role::Blank);
    mb->Lock = MakeIcon(&root, "Lock", "lock", 78 * T, Color(0.96f, 0.97f, 1.0f));
    const float starSize = 62 * T;
    // The middle star hangs 14 lower than its neighbours, following the curve of the disc. The
    // centres are 62 apart, the same as the star size, so the stars stand edge to edge.
    const Vec2 starPos[3] = {{-62 * T, -100 * T}, {0, -114 * T}, {62 * T, -100 * T}};
    for (int i = 0; i < 3; ++i) {
        Star* s = MakeStar(&root, "Star" + std::to_string(i + 1), starSize);
        Place(s, CENTRE, starPos[i]);
        s->Background->color = Color(0, 0, 0, 0.35f);
        mb->stars.push_back(s);
    }
}

// The picture sits on the root itself, with no child nodes: one faint image that starts as a
// square. The other two shapes are only stored in the component.
void BuildSideTiles(Node& root) {
    auto* rt = root.addComponent<RectTransform>();
    rt->sizeDelta = {260 * T, 260 * T};
    auto* tiles = root.addComponent<CampaignMapSideTiles>();
    tiles->SquareSprite = Icon("square");
    tiles->TriangleSprite = Icon("triangle");
    tiles->HexagonSprite = Icon("hexagon");
    Image* img = root.addComponent<Image>();
    img->sprite = tiles->SquareSprite;
    img->preserveAspect = true;
    img->raycastTarget = false;
    Tint(img, Role::Fill, 0.35f);
    root.setLocalRotation(12);
    tiles->MainImage = img;
}

void BuildFlyingStar(Node& root) {
    auto* rt = root.addComponent<RectTransform>();
    rt->sizeDelta = {92, 92};
    auto* star = root.addComponent<Star>();
    // Fully clear, so the star's Background pointer is set but just the fill is seen.
    Image* back = MakeImage(&root, "Background", {92, 92}, Icon("star"), Color(0, 0, 0, 0));
    Image* fill = MakeImage(&root, "Fill", {92, 92}, Icon("star"), GOLD);
    star->Background = back;
    star->Fill = fill;
}

PointerArrow* MakeArrow(Node* parent, const std::string& name, float size) {
    Image* arrow = MakeIcon(parent, name, "arrow", size, GOLD);
    // The pivot at the bottom middle makes the arrow turn and scale about that end, and its
    // position refers to that end too.
    RectOf(arrow)->pivot = {0.5f, 0};
    Image* rays = MakeImage(arrow->node(), "Rays", {size * 1.9f, size * 1.9f}, ScreenIcons::Rays(), GOLD.withAlpha(0.6f));
    rays->node()->setAsFirstSibling();
    auto* pa = arrow->node()->addComponent<PointerArrow>();
    pa->rays1 = rays;
    // Arrows begin hidden, so building a screen shows no pointer by itself.
    arrow->node()->setActive(false);
    return pa;
}

} // namespace

namespace ScreenLayoutParts {

// Adds a name only if it is absent, so the screen builders can each call this first and may run in
// whatever order.
void RegisterTemplates() {
    if (!Templates::has("CampaignMissionButton")) Templates::add("CampaignMissionButton", BuildMissionButton);
    if (!Templates::has("CampaignMapSideTiles")) Templates::add("CampaignMapSideTiles", BuildSideTiles);
    if (!Templates::has("Star")) Templates::add("Star", BuildFlyingStar);
    if (!Templates::has("SavedLevelRow")) Templates::add("SavedLevelRow", BuildSavedLevelRow);
}

// Builds the map screen under canvas and returns its two components, which share the screen node.
// The screen comes back hidden.
CampaignMapScreens CampaignMap(Node* canvas) {
    RegisterTemplates();
    CampaignMapScreens out;
    Node* screen = MakeFill(canvas, "CampaignMap");
    auto* base = screen->addComponent<ScreenBase>();
    auto* map = screen->addComponent<CampaignDisplayer>();

    Image* background = MakeFill(screen, "BackgroundImage")->addComponent<Image>();
    Tint(background, Role::Back);
    map->BackgroundImage = background;

    // The missions' map units are spread by MAP_SCALE; offsets are worked out in canvas units.
    Node* holder = MakeNode(screen, "campaignMapHolder", {1080 / MAP_SCALE, 10}, BOTTOM, {0, 0});
    // The width was divided by MAP_SCALE and is multiplied back here, so the holder spans 1080
    // canvas units while its children are placed in map units.
    holder->setLocalScale({MAP_SCALE, MAP_SCALE, 1});
    map->campaignMapHolder = RectOf(holder);
    Node* sizer = MakeNode(holder, "Sizer", {520 / MAP_SCALE, 1920}, BOTTOM, {0, 0});
    Image* band = sizer->addComponent<Image>();
    Tint(band, Role::Blank, 0.35f);
    band->raycastTarget = true;
    map->Sizer = band;

    // Inside the scaled holder the size is divided first, so this arrow looks as large as the
    // 110-unit ones placed directly on the screen.
    map->CurrentMissionPointer = MakeArrow(holder, "CurrentMissionPointer", 110 / MAP_SCALE);

    // Empty marks, 60 below the top edge and 190 above the bottom edge; the map gets only their
    // transforms.
    Node* top = MakeNode(screen, "TopPosition", {10, 10}, TOP, {0, -60});
    Node* bottom = MakeNode(screen, "BottomPosition", {10, 10}, BOTTOM, {0, 190});
    map->TopPosition = RectOf(top);
    map->BottomPosition = RectOf(bottom);
    map->CurrentMissionTopPointer = MakeArrow(screen, "CurrentMissionTopPointer", 110);
    map->CurrentMissionBottomPointer = MakeArrow(screen, "CurrentMissionBottomPointer", 110);

    map->BackButton = MakeIconButton(screen, "BackButton", 140, Color(0, 0, 0, 0.28f), "back");
    Place(map->BackButton, TOP_LEFT, {36, -40});
    map->BackButton->addListener([map] { map->BackClicked(); });
    map->NewFeaturePointer = MakeArrow(screen, "NewFeaturePointer", 110);

    map->CompleteMissionButton = MakeButton(screen, "CompleteMissionButton", {300, 100}, Color(0.3f, 0.3f, 0.3f), "Complete");
    Place(map->CompleteMissionButton, BOTTOM_RIGHT, {-30, 30});
    map->CompleteMissionButton->addListener([map] { map->CompleteMissionClicked(); });
    // A developer control: not part of the player's map.
    map->CompleteMissionButton->node()->setActive(false);

    base->buttons = {map->BackButton};
    base->BackgroundFill = background;
    screen->setActive(false);
    out.campaignDisplayer = map;
    out.screen = base;
    return out;
}

} // namespace ScreenLayoutParts
