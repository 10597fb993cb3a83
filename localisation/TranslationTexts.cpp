// The compiled-in translation table.
//
// Hebrew is stored in display order (see TextArrangement::ToVisualOrder): the renderer draws
// left to right and does no bidirectional processing, so each Hebrew text is written here
// already reversed, with placeholders and Latin words kept readable. The comment after each
// Hebrew line is the same text in reading order; edit that form and convert it again.
#include "localisation/LanguageManager.h"

void LanguageManager::AddTranslations() {
    AddEnglishText(TITLE_CAMPAIGN, "Basic");
    AddEnglishText(TITLE_ONE_TOUCH, "One Touch");
    AddEnglishText(TITLE_ENDLESS, "Endless");
    AddEnglishText(TITLE_MY_LEVELS, "My Levels");
    AddEnglishText(TITLE_EDITOR, "Editor");
    AddEnglishText(TITLE_MIXED, "Jungle");
    AddEnglishText(TITLE_RUNWAY, "Runway");
    AddEnglishText(TITLE_REVERSE, "Gems");
    AddEnglishText(TITLE_OPTIONS, "Options");
    AddEnglishText(GENERAL_SAVE, "Save");
    AddEnglishText(GENERAL_QUIT, "Quit");
    AddEnglishText(GENERAL_OK, "OK");
    AddEnglishText(GENERAL_CONTINUE, "Continue");
    AddEnglishText(GENERAL_PLAY, "Play");
    AddEnglishText(GENERAL_DELETE, "Delete");
    AddEnglishText(GENERAL_RETRY, "Retry");
    AddEnglishText(GENERAL_PLEASE_WAIT, "Please wait...");
    AddEnglishText(GENERAL_PROGRESS_NOT_SAVED, "Progress cannot be saved");
    AddEnglishText(MY_LEVELS_PLAY_ALL, "Play All");
    AddEnglishText(MY_LEVELS_USE_EDITOR_TO_CREATE, "Use the Editor to create new levels");
    AddEnglishText(MY_LEVELS_INCOMPLETE, "Incomplete");
    AddEnglishText(MY_LEVELS_DAMAGED, "Damaged");
    AddEnglishText(MY_LEVELS_LEVEL_OPTIONS, "Level Options");
    AddEnglishText(CONFIRMATION_RESET_PROGRESS, "Reset progress?");
    AddEnglishText(CONFIRMATION_EDITOR_LEVEL_EMPTY, "Cannot save an empty level");
    AddEnglishText(CONFIRMATION_THANK_YOU_FOR_FEEDBACK, "Thank you for your feedback!");
    AddEnglishText(CONFIRMATION_LEVEL_DAMAGED, "This level is damaged and cannot be played");
    AddEnglishText(CONFIRMATION_RATE_US, "Would you like to rate us in the store?");
    AddEnglishText(CONFIRMATION_SURE, "Sure!");
    AddEnglishText(CONFIRMATION_NO_THANKS, "No thanks");
    AddEnglishText(CONFIRMATION_YES, "Yes");
    AddEnglishText(CONFIRMATION_NO, "No");
    AddEnglishText(CONFIRMATION_OK, "OK");
    AddEnglishText(GAME_REVIEW_DESC, "How do you like Glintpuzzle so far?");
    AddEnglishText(GAME_REVIEW_GOOD, "Great!");
    AddEnglishText(GAME_REVIEW_MEDIOCRE, "Mediocre");
    AddEnglishText(GAME_REVIEW_BAD, "Boring");
    AddEnglishText(EDITOR_TILE_TYPE, "Shape");
    AddEnglishText(EDITOR_MIRROR_TYPE, "Mirrors");
    AddEnglishText(EDITOR_ROWS, "Rows");
    AddEnglishText(EDITOR_COLUMNS, "Columns");
    AddEnglishText(EDITOR_CREATE, "Create");
    AddEnglishText(EDITOR_LEVEL_NAME, "Level Name");
    AddEnglishText(EDITOR_NEW_LEVEL, "New Level");
    AddEnglishText(EDITOR_LEVEL_SIZE_OPTIMAL, "Level size optimal");
    AddEnglishText(EDITOR_LEVEL_SIZE_TOO_LARGE, "Best to play on a tablet");
    AddEnglishText(LEVEL_COMPLETE_TITLE0_STARS, "Nice!");
    AddEnglishText(LEVEL_COMPLETE_TITLE1_STARS, "Great!");
    AddEnglishText(LEVEL_COMPLETE_TITLE2_STARS, "Excellent!");
    AddEnglishText(LEVEL_COMPLETE_TITLE3_STARS, "Amazing!");
    AddEnglishText(LEVEL_COMPLETE_TIME, "Time: %TIME%");
    AddEnglishText(LEVEL_COMPLETE_TIME_BEST, "(best)");
    AddEnglishText(LEVEL_COMPLETE_POINTS_BEST, "(best)");
    AddEnglishText(GUIDE_TITLE_TIP, "Tip");
    AddEnglishText(GUIDE_TITLE_FEATURE_LOCKED, "Feature locked");
    AddEnglishText(GUIDE_TITLE_FEATURE_UNLOCKED, "Feature unlocked");
    AddEnglishText(GUIDE_DESC_FIRST_LEVEL, "Create a reflection of the shape below");
    AddEnglishText(GUIDE_DESC_FIRST_ONE_TOUCH_LEVEL, "Complete levels without lifting your finger");
    AddEnglishText(GUIDE_DESC_FIRST_MIXED_LEVEL, "Fill both sides of the level");
    AddEnglishText(GUIDE_DESC_FIRST_RUNWAY_LEVEL, "Create the correct reflection on the right side of the runway");
    AddEnglishText(GUIDE_DESC_FIRST_REVERSE_LEVEL, "Click once to remove a gem. Click again to remove the shape.");
    AddEnglishText(GUIDE_DESC_FIRST_EDITOR_ENTRY, "When you are done designing your level click the Save button");
    AddEnglishText(GUIDE_DESC_FEATURE_LOCKED_STARS_REQUIRED, "Stars required:");
    AddEnglishText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_CUSTOM, "You can now create your own levels!");
    AddEnglishText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_ENDLESS, "Endless mode unlocked!");
    AddEnglishText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_ONE_TOUCH, "One Touch mode unlocked!");
    AddEnglishText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_MIXED, "Jungle mode unlocked!");
    AddEnglishText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_RUNWAY, "Runway mode unlocked!");
    AddEnglishText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_REVERSE, "Gems mode unlocked!");
    AddEnglishText(LEVEL_FAILED_TIME_UP, "Time is up");
    AddEnglishText(LEVEL_FAILED_ONE_TOUCH_FINGER_UP, "You missed a spot");
    AddEnglishText(LEVEL_FAILED_ONE_TOUCH_WRONG_TILE, "Incorrect selection");
    AddEnglishText(LEVEL_FAILED_NOT_ENOUGH_POINTS, "Not enough points");
    AddEnglishText(LEVEL_LEVEL_X, "Level %X%");
    AddEnglishText(LEVEL_LEVEL_XY, "Level %X% / %Y%");

    AddGermanText(TITLE_CAMPAIGN, "Kampagne");
    AddGermanText(TITLE_ONE_TOUCH, "Ein Strich");
    AddGermanText(TITLE_ENDLESS, "Endlos");
    AddGermanText(TITLE_MY_LEVELS, "Meine Level");
    AddGermanText(TITLE_EDITOR, "Editor");
    AddGermanText(GENERAL_SAVE, "Speichern");
    AddGermanText(GENERAL_QUIT, "Beenden");
    AddGermanText(GENERAL_OK, "OK");
    AddGermanText(GENERAL_CONTINUE, "Weiter");
    AddGermanText(GENERAL_PLAY, "Spielen");
    AddGermanText(GENERAL_DELETE, "Löschen");
    AddGermanText(GENERAL_PROGRESS_NOT_SAVED, "Fortschritt kann nicht gespeichert werden");
    AddGermanText(MY_LEVELS_PLAY_ALL, "Alle spielen");
    AddGermanText(CONFIRMATION_RESET_PROGRESS, "Fortschritt zurücksetzen?");
    AddGermanText(CONFIRMATION_EDITOR_LEVEL_EMPTY, "Ein leeres Level kann nicht gespeichert werden");
    // "Trinkgeld" (a gratuity) was a mistranslation of the hint title.
    AddGermanText(GUIDE_TITLE_TIP, "Tipp");
    AddGermanText(GUIDE_TITLE_FEATURE_LOCKED, "Funktion gesperrt");
    AddGermanText(GUIDE_TITLE_FEATURE_UNLOCKED, "Funktion freigeschaltet");
    AddGermanText(GUIDE_DESC_FIRST_LEVEL, "Erstelle eine Spiegelung der Form unten");
    AddGermanText(GUIDE_DESC_FIRST_ONE_TOUCH_LEVEL, "Schließe Level ab, ohne den Finger anzuheben");
    AddGermanText(GUIDE_DESC_FIRST_EDITOR_ENTRY, "Wenn du dein Level fertig gestaltet hast, klicke auf Speichern");
    AddGermanText(GUIDE_DESC_FEATURE_LOCKED_STARS_REQUIRED, "Benötigte Sterne:");
    AddGermanText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_CUSTOM, "Jetzt kannst du deine eigenen Level erstellen!");
    AddGermanText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_ENDLESS, "Endlos-Modus freigeschaltet!");
    AddGermanText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_ONE_TOUCH, "Ein-Strich-Modus freigeschaltet!");
    AddGermanText(LEVEL_FAILED_TIME_UP, "Zeit ist um");
    AddGermanText(LEVEL_FAILED_ONE_TOUCH_FINGER_UP, "Du hast ein Feld verpasst");
    AddGermanText(LEVEL_FAILED_ONE_TOUCH_WRONG_TILE, "Falsche Auswahl");

    AddHebrewText(TITLE_CAMPAIGN, "יסיסב"); // בסיסי
    AddHebrewText(TITLE_ONE_TOUCH, "תחא העיגנ"); // נגיעה אחת
    AddHebrewText(TITLE_ENDLESS, "יפוסניא"); // אינסופי
    AddHebrewText(TITLE_MY_LEVELS, "ילש םיבלשה"); // השלבים שלי
    AddHebrewText(TITLE_EDITOR, "ךרוע"); // עורך
    AddHebrewText(TITLE_MIXED, "לגנו׳ג"); // ג׳ונגל
    AddHebrewText(TITLE_OPTIONS, "תויורשפא"); // אפשרויות
    AddHebrewText(GENERAL_SAVE, "רומש"); // שמור
    AddHebrewText(GENERAL_QUIT, "האיצי"); // יציאה
    AddHebrewText(GENERAL_OK, "רושיא"); // אישור
    AddHebrewText(GENERAL_CONTINUE, "ךשמה"); // המשך
    AddHebrewText(GENERAL_PLAY, "קחש"); // שחק
    AddHebrewText(GENERAL_DELETE, "קחמ"); // מחק
    AddHebrewText(GENERAL_RETRY, "בוש הסנ"); // נסה שוב
    AddHebrewText(GENERAL_PLEASE_WAIT, "...ןתמה אנא"); // אנא המתן...
    AddHebrewText(MY_LEVELS_PLAY_ALL, "םלוכב קחש"); // שחק בכולם
    AddHebrewText(MY_LEVELS_USE_EDITOR_TO_CREATE, "םישדח םיבלש רוציל ידכ ךרועב שמתשה"); // השתמש בעורך כדי ליצור שלבים חדשים
    AddHebrewText(MY_LEVELS_INCOMPLETE, "םלשוה אל"); // לא הושלם
    AddHebrewText(MY_LEVELS_LEVEL_OPTIONS, "בלש תויורשפא"); // אפשרויות שלב
    AddHebrewText(CONFIRMATION_RESET_PROGRESS, "Reset progress?"); // no Hebrew text yet: the English one
    AddHebrewText(CONFIRMATION_EDITOR_LEVEL_EMPTY, "קיר בלש רומשל ןתינ אל"); // לא ניתן לשמור שלב ריק
    AddHebrewText(CONFIRMATION_THANK_YOU_FOR_FEEDBACK, "!בושמה לע הדות"); // תודה על המשוב!
    AddHebrewText(CONFIRMATION_RATE_US, "?תונחב ונתוא גרדל הצרת םאה"); // האם תרצה לדרג אותנו בחנות?
    AddHebrewText(CONFIRMATION_SURE, "!חטב"); // בטח!
    AddHebrewText(CONFIRMATION_NO_THANKS, "הדות אל"); // לא תודה
    AddHebrewText(CONFIRMATION_YES, "ןכ"); // כן
    AddHebrewText(CONFIRMATION_NO, "אל"); // לא
    AddHebrewText(CONFIRMATION_OK, "רושיא"); // אישור
    AddHebrewText(GAME_REVIEW_DESC, "?וישכע דע Glintpuzzle לע ךתעד המ"); // מה דעתך על Glintpuzzle עד עכשיו?
    AddHebrewText(GAME_REVIEW_GOOD, "!הלועמ"); // מעולה!
    AddHebrewText(GAME_REVIEW_MEDIOCRE, "ינוניב"); // בינוני
    AddHebrewText(GAME_REVIEW_BAD, "םמעשמ"); // משעמם
    AddHebrewText(EDITOR_TILE_TYPE, "הרוצ"); // צורה
    AddHebrewText(EDITOR_MIRROR_TYPE, "תוארמ"); // מראות
    AddHebrewText(EDITOR_ROWS, "תורוש"); // שורות
    AddHebrewText(EDITOR_COLUMNS, "תודומע"); // עמודות
    AddHebrewText(EDITOR_CREATE, "רוצ"); // צור
    AddHebrewText(EDITOR_LEVEL_NAME, "בלשה םש"); // שם השלב
    AddHebrewText(EDITOR_NEW_LEVEL, "שדח בלש"); // שלב חדש
    AddHebrewText(EDITOR_LEVEL_SIZE_OPTIMAL, "ילמיטפוא בלשה לדוג"); // גודל השלב אופטימלי
    AddHebrewText(EDITOR_LEVEL_SIZE_TOO_LARGE, "טלבאטב קחשל ףידע"); // עדיף לשחק בטאבלט
    AddHebrewText(LEVEL_COMPLETE_TITLE0_STARS, "!הפי"); // יפה!
    AddHebrewText(LEVEL_COMPLETE_TITLE1_STARS, "!רדהנ"); // נהדר!
    AddHebrewText(LEVEL_COMPLETE_TITLE2_STARS, "!ןיוצמ"); // מצוין!
    AddHebrewText(LEVEL_COMPLETE_TITLE3_STARS, "!םיהדמ"); // מדהים!
    AddHebrewText(LEVEL_COMPLETE_TIME, "%TIME% :ןמז"); // זמן: %TIME%
    AddHebrewText(LEVEL_COMPLETE_TIME_BEST, "(איש)"); // (שיא)
    AddHebrewText(LEVEL_COMPLETE_POINTS_BEST, "(איש)"); // (שיא)
    AddHebrewText(GUIDE_TITLE_TIP, "הצע"); // עצה
    AddHebrewText(GUIDE_TITLE_FEATURE_LOCKED, "הלוענ הנוכת"); // תכונה נעולה
    AddHebrewText(GUIDE_TITLE_FEATURE_UNLOCKED, "החתפנ הנוכת"); // תכונה נפתחה
    AddHebrewText(GUIDE_DESC_FIRST_LEVEL, "הטמלש הרוצה לש תופקתשה רוצ"); // צור השתקפות של הצורה שלמטה
    AddHebrewText(GUIDE_DESC_FIRST_ONE_TOUCH_LEVEL, "עבצאה תא םירהל ילב םיבלש םלשה"); // השלם שלבים בלי להרים את האצבע
    AddHebrewText(GUIDE_DESC_FIRST_MIXED_LEVEL, "בלשה לש םידדצה ינש תא אלמ"); // מלא את שני הצדדים של השלב
    AddHebrewText(GUIDE_DESC_FIRST_EDITOR_ENTRY, "הרימשה רותפכ לע ץחל ,ךלש בלשה תא בצעל םייסתשכ"); // כשתסיים לעצב את השלב שלך, לחץ על כפתור השמירה
    AddHebrewText(GUIDE_DESC_FEATURE_LOCKED_STARS_REQUIRED, ":םישרדנ םיבכוכ"); // כוכבים נדרשים:
    AddHebrewText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_CUSTOM, "!ךלשמ םיבלש רוציל לוכי התא וישכע"); // עכשיו אתה יכול ליצור שלבים משלך!
    AddHebrewText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_ENDLESS, "!חתפנ יפוסניא בצמ"); // מצב אינסופי נפתח!
    AddHebrewText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_ONE_TOUCH, "!חתפנ תחא העיגנ בצמ"); // מצב נגיעה אחת נפתח!
    AddHebrewText(GUIDE_DESC_FEATURE_UNLOCKED_WORLD_MIXED, "!חתפנ לגנו׳ג בצמ"); // מצב ג׳ונגל נפתח!
    AddHebrewText(LEVEL_FAILED_TIME_UP, "ןמזה רמגנ"); // נגמר הזמן
    AddHebrewText(LEVEL_FAILED_ONE_TOUCH_FINGER_UP, "תצבשמ תספספ"); // פספסת משבצת
    AddHebrewText(LEVEL_FAILED_ONE_TOUCH_WRONG_TILE, "היוגש הריחב"); // בחירה שגויה
    AddHebrewText(LEVEL_LEVEL_X, "%X% בלש"); // שלב %X%
    AddHebrewText(LEVEL_LEVEL_XY, "%X% / %Y% בלש"); // שלב %X% / %Y%
}
