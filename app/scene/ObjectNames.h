#pragma once
// The names of the scene objects that the headless driver's `tap`, its `state` and the tests find
// by name. The scene is built with these constants and scripts and tests refer to them, so a
// renamed control cannot silently leave a test tapping nothing. Rows made by templates carry a
// number after their stem: Scheme1.., CreditsEntry1.., Key plus the key's name (KeyA, KeyReturn).

namespace Keyloom::App::ObjectNames {

// Panels (the `panel` and `modal` of `state`) and the parts around them.
inline constexpr char MenuPanel[] = "MenuPanel";
inline constexpr char GamePanel[] = "GamePanel";
inline constexpr char SummaryPanel[] = "SummaryPanel";
inline constexpr char CollectionPanel[] = "CollectionPanel";
inline constexpr char SettingsPanel[] = "SettingsPanel";
inline constexpr char StatsPanel[] = "StatsPanel";
inline constexpr char CreditsPanel[] = "CreditsPanel";
inline constexpr char ModalWindow[] = "ModalWindow";
inline constexpr char NewCollectiblePanel[] = "NewCollectiblePanel";
inline constexpr char FeedbackPanel[] = "FeedbackPanel";
inline constexpr char Terminal[] = "Terminal";
inline constexpr char Keyboard[] = "Keyboard";
inline constexpr char MenuArea[] = "MenuArea";
inline constexpr char SummaryArea[] = "SummaryArea";

// Main menu.
inline constexpr char PlayButton[] = "PlayButton";
inline constexpr char DailyButton[] = "DailyButton";
inline constexpr char CollectionButton[] = "CollectionButton";
inline constexpr char StatsButton[] = "StatsButton";
inline constexpr char SettingsButton[] = "SettingsButton";
inline constexpr char HelpButton[] = "HelpButton";

// Game screen.
inline constexpr char GameHelpButton[] = "GameHelpButton";
inline constexpr char EscapeButton[] = "EscapeButton";

// Summary and its rating panel.
inline constexpr char NextButton[] = "NextButton";
inline constexpr char QuitButton[] = "QuitButton";
inline constexpr char ShareButton[] = "ShareButton";
inline constexpr char SummaryStatsButton[] = "SummaryStatsButton";
inline constexpr char PositiveButton[] = "PositiveButton";
inline constexpr char NeutralButton[] = "NeutralButton";
inline constexpr char NegativeButton[] = "NegativeButton";

// Statistics.
inline constexpr char StatsCloseButton[] = "StatsCloseButton";

// The archive of past dailies, reached by ArchiveButton on the daily's summary and the
// statistics; its rows are ArchiveRow1, ArchiveRow2, ... top to bottom.
inline constexpr char ArchiveButton[] = "ArchiveButton";
inline constexpr char ArchivePanel[] = "ArchivePanel";
inline constexpr char ArchiveRowStem[] = "ArchiveRow";
inline constexpr char ArchivePrevButton[] = "ArchivePrevButton";
inline constexpr char ArchiveNextButton[] = "ArchiveNextButton";
inline constexpr char ArchiveCloseButton[] = "ArchiveCloseButton";

// Collection browser.
inline constexpr char PrevButton[] = "PrevButton";
inline constexpr char NextPageButton[] = "NextPageButton";
inline constexpr char HomeButton[] = "HomeButton";
// The pieces of the page shown are Piece1, Piece2, ...; a tap opens the piece's detail.
inline constexpr char PieceStem[] = "Piece";
inline constexpr char PieceDetailPanel[] = "PieceDetailPanel";
inline constexpr char PieceDetailCloseButton[] = "PieceDetailCloseButton";

// Settings; the colour schemes are Scheme1, Scheme2, ...
inline constexpr char SchemeStem[] = "Scheme";
inline constexpr char MuteToggle[] = "MuteToggle";
inline constexpr char CreditsButton[] = "CreditsButton";
inline constexpr char CloseButton[] = "CloseButton";
inline constexpr char SettingsVersion[] = "SettingsVersion";
inline constexpr char HardModeToggle[] = "HardModeToggle";

// Credits; the entries are CreditsEntry1, CreditsEntry2, ...
inline constexpr char CreditsEntryStem[] = "CreditsEntry";
inline constexpr char CreditsCloseButton[] = "CreditsCloseButton";

// Dialogs and the new-version banner.
inline constexpr char OkButton[] = "OkButton";
inline constexpr char YesButton[] = "YesButton";
inline constexpr char NoButton[] = "NoButton";
inline constexpr char UpdateButton[] = "UpdateButton";

}  // namespace Keyloom::App::ObjectNames
