#pragma once
// Builds and removes the board of a level, turns strokes into tile changes under each
// world's rules, and raises play::PlayEvents for what happened (completion, failures,
// painted and cleared tiles).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "platform/ManagerSingleton.h"
#include "platform/Math.h"
#include "platform/Signal.h"
#include "play/KeyboardTileCursor.h"

class ColorField;

class LevelGameplayManager : public Framework::ManagerSingleton<LevelGameplayManager> {
public:
    // The fields of the current level in creation order; empty while no level exists.
    // The last one is the answer field.
    std::vector<ColorField*> colorFields;
    bool mouseDown = false;
    bool mousePressedNow = false;
    bool isErasing = false;
    bool isErasingGem = false;
    bool isDisabled = false;
    int tutorialCorrectAnswersCounter = 0;
    platform::Color fillColor;
    platform::Color blankColor;
    bool levelCompleted = false;
    bool atLeastOneTileTouched = false;
    bool isLevelActive = false;

    LevelGameplayManager();
    ~LevelGameplayManager() override;

    bool isLevelInteractable() const;
    LevelDataPtr currentLevelData() const;
    ColorField* firstColorField() const;

    void CreateLevel(bool isDisabled);
    void RemoveLevel();
    void MouseCollidedWithTile(int colorFieldID, int row, int column);
    void CheckForLevelCompletion();
    void LevelCompleted(int pointsEarned);
    void SkipLevel();
    void RunwayFailed();
    void ShowTutorial();
    void ClearColorFields();
    // The editor drawing as a raw level string.
    std::string ExportColorField();

    platform::Color GetColorByType(const std::string& colorType) const;
    std::string GetPlayerSelectedColor(int colorFieldID, int row, int column) const;
    void SetPlayerSelectedColor(int colorFieldID, int row, int column, const std::string& colorType);
    std::string GetCorrectColor(int colorFieldID, int row, int column) const;

    // Steps of the algorithms, public so the play code and its tests can drive them.
    void MouseHandler();
    void MouseUp(bool checkForOneTouchFail);
    void TileTouched(int colorFieldID, int row, int column);
    void OneTouchFailed(const std::string& reason);
    // The level timer ran out.
    void CountdownOver();
    void TutorialShowCorrectAnswers();
    void ResetColorFields();
    void ResetActiveColorFields();
    void UpdateInactiveColorFieldsInEditor(int row, int column, platform::Color color, bool fillMask, bool gem);

    // The keyboard's tile cursor first: what it presses, the pointer handling reads next frame.
    void update() override {
        p_keyboardCursor.Step(*this);
        MouseHandler();
    }
    const KeyboardTileCursor& keyboardCursor() const { return p_keyboardCursor; }
    // Fits the level on the board again for the screen as it is now (a resized window, a
    // turned phone), as a fresh level would be fitted. Not in Runway, whose rows slide.
    void RefitLevel();

private:
    // Moves the pointer probe to a screen position (world x, y through the main camera).
    void MoveMouseCollider(platform::Vec2 screen);
    // Moves the probe through this frame's pointer samples and checks its contacts.
    void FollowPointer(platform::Vec2 pointer);
    // Delivers the contacts the probe has made since the last fixed step right away, so
    // the first tile of a stroke and the last stretch before a release are never skipped.
    static void FlushMouseColliderContacts();
    void UnsubscribeCountdownOver();

    KeyboardTileCursor p_keyboardCursor;
    // Owner of the fields listed in colorFields.
    std::vector<std::unique_ptr<ColorField>> p_ownedColorFields;
    // To the level timer's CountdownOver while a level is built outside Runway.
    platform::Connection p_countdownOver;
    // The pending hint flash of the tutorial (0 = none).
    std::uint64_t p_tutorialHandle = 0;
};
