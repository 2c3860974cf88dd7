// The texts of the team pages (builder, My Teams, randomizer, share links), German and English side by side; code asks by key
// (`teamsText('key')`, `teamsText.in(lang, 'key')`). A text that takes values is a function of them.
import { dictionary } from '../i18n/ui.js';

const TEXTS = {
  delete: { de: 'Löschen', en: 'Delete' },
  shareLink: { de: 'Link teilen', en: 'Share link' },
  rename: { de: 'Umbenennen', en: 'Rename' },
  load: { de: 'Laden', en: 'Load' },
  noAccountTeamsTo: { de: 'Keine Konto-Teams zum Anzeigen.', en: 'No account teams to display.' },
  accountTeamDeleted: { de: 'Konto-Team wurde gelöscht.', en: 'Account team deleted.' },
  permanentlyDeleteThisAccount: { de: 'Dieses Konto-Team dauerhaft löschen?', en: 'Permanently delete this account team?' },
  teamRenamed: { de: 'Team wurde umbenannt.', en: 'Team renamed.' },
  theTeamNameCannot: { de: 'Der Teamname darf nicht leer sein.', en: 'The team name cannot be empty.' },
  newTeamName: { de: 'Neuer Teamname:', en: 'New team name:' },
  teamLoadedSaveChanges: {
    de: 'Team geladen. Änderungen kannst du mit „Im Konto speichern“ sichern.',
    en: 'Team loaded. Save changes with “Save to account”.',
  },
  noTeamsSavedTo: { de: 'Du hast noch keine Teams im Konto gespeichert.', en: 'No teams saved to your account yet.' },
  accountTeamSLoaded: { de: ' Konto-Team(s) geladen.', en: ' account team(s) loaded.' },
  loadingYourAccountTeams: { de: 'Deine Konto-Teams werden geladen …', en: 'Loading your account teams…' },
  savedToYourAccount: { de: 'wurde in deinem Konto gespeichert.', en: 'saved to your account.' },
  pleaseSignInTo: {
    de: 'Bitte melde dich an, um Teams in deinem Konto zu speichern.',
    en: 'Please sign in to save teams to your account.',
  },
  supabaseIsNotInitialized: { de: 'Supabase ist noch nicht bereit.', en: 'Supabase is not initialized.' },
  couldNotSaveLocally: { de: 'Lokal speichern ist fehlgeschlagen.', en: 'Could not save locally.' },
  thisTeamFileIs: { de: 'Diese Teamdatei ist nicht kompatibel.', en: 'This team file is not compatible.' },
  invalidJsonTeamFile: { de: 'Ungültige JSON-Teamdatei.', en: 'Invalid JSON team file.' },
  importedAndSavedLocally: { de: 'Importiert und lokal gespeichert.', en: 'Imported and saved locally.' },
  theTeamFileIs: { de: 'Die Teamdatei ist zu groß (höchstens 1 MB).', en: 'The team file is too large (1 MB at most).' },
  theTeamIsEmpty: { de: 'Das Team ist leer: Es gibt nichts zu exportieren.', en: 'The team is empty: there is nothing to export.' },
  savedLocally: { de: 'wurde lokal gespeichert.', en: 'saved locally.' },
  quotedName: { de: (name) => `„${name}“`, en: (name) => `“${name}”` },
  theTeamNameIs: {
    de: (TEAM_NAME_MAX_LENGTH) => `Der Teamname ist zu lang (höchstens ${TEAM_NAME_MAX_LENGTH} Zeichen).`,
    en: (TEAM_NAME_MAX_LENGTH) => `The team name is too long (${TEAM_NAME_MAX_LENGTH} characters at most).`,
  },
  noLegalChampionsItems: { de: 'Keine legalen Champions-Items gefunden.', en: 'No legal Champions items found.' },
  thePokemonListIs: {
    de: 'Die Pokémon-Liste fehlt (keine Verbindung zum Datendienst).',
    en: 'The Pokémon list is missing (no connection to the data service).',
  },
  noAbilityData: { de: 'Keine Fähigkeitendaten', en: 'No ability data' },
  loadedFromLocalStorage: { de: 'wurde lokal geladen.', en: 'loaded from local storage.' },
  theTeamCouldNot: { de: 'Das Team konnte nicht geladen werden.', en: 'The team could not be loaded.' },
  confirmDelete: { de: (name) => `${name} wirklich löschen?`, en: (name) => `Delete ${name}?` },
  couldNotRenameThe: { de: 'Umbenennen ist fehlgeschlagen.', en: 'Could not rename the team.' },
  noRecentlyUsedTeams: { de: 'Noch keine zuletzt verwendeten Teams.', en: 'No recently used teams.' },
  export: { de: 'Exportieren', en: 'Export' },
  noSavedTeamsYet: { de: 'Noch keine gespeicherten Teams.', en: 'No saved teams yet.' },
  unsavedDraftRestored: { de: 'Ungespeicherter Entwurf wiederhergestellt.', en: 'Unsaved draft restored.' },
  ruleWarningS: { de: (count) => `${count} Regelhinweis(e)`, en: (count) => `${count} rule warning(s)` },
  item: { de: (item) => `Item #${item}`, en: (item) => `item #${item}` },
  thisTeamLinkIs: { de: 'Dieser Team-Link ist ungültig oder unvollständig.', en: 'This team link is invalid or incomplete.' },
  couldNotLoadTeam: { de: 'Team konnte nicht geladen werden: ', en: 'Could not load team: ' },
  openingTeamPreview: { de: 'Teamvorschau wird geöffnet …', en: 'Opening team preview …' },
  aCompactPreviewOf: { de: 'Eine kompakte Vorschau aller sechs Teamplätze.', en: 'A compact preview of all six team slots.' },
  sharedTeam: { de: 'GETEILTES TEAM', en: 'SHARED TEAM' },
  anyoneWithThisLink: {
    de: 'Jeder mit diesem Link kann das Team ansehen und übernehmen.',
    en: 'Anyone with this link can view and import this team.',
  },
  useThisTeam: { de: 'Team übernehmen', en: 'Use this team' },
  close: { de: 'Schließen', en: 'Close' },
  sharedTeamTitle: { de: 'Geteiltes Team', en: 'Shared team' },
  sharedTeamLoadedSave: {
    de: 'Geteiltes Team geladen. Speichere es lokal oder in deinem Konto, um eine eigene Kopie zu behalten.',
    en: 'Shared team loaded. Save it locally or to your account to keep your own copy.',
  },
  couldNotLoadThis: { de: 'Das Team konnte nicht geladen werden.', en: 'Could not load this team.' },
  emptySlot: { de: 'Leerer Platz', en: 'Empty slot' },
  noItem: { de: 'Kein Item', en: 'No item' },
  shareLinkIsReady: { de: 'Der Team-Link ist zum Kopieren bereit.', en: 'Share link is ready to copy.' },
  linkCopiedToClipboard: { de: 'Link in der Zwischenablage gespeichert.', en: 'Link copied to clipboard.' },
  copyThisTeamLink: { de: 'Diesen Team-Link kopieren:', en: 'Copy this team link:' },
  teamLinkTooLongUseExport: {
    de: 'Der Team-Link ist zu lang. Bitte nutze stattdessen „Exportieren“.',
    en: 'This team link is too long. Please use Export instead.',
  },
  couldNotCreateA: { de: 'Der Team-Link konnte nicht erstellt werden.', en: 'Could not create a share link.' },
  theTextCouldNot: { de: 'Der Text konnte nicht gelesen werden.', en: 'The text could not be read.' },
  tryAgain: { de: 'Erneut versuchen', en: 'Try again' },
  ruleChecks: { de: 'Regelhinweise:', en: 'Rule checks:' },
  noPokemonFoundIn: { de: 'Im Text wurde kein Pokémon gefunden.', en: 'No Pokémon found in the text.' },
  theTextIsToo: {
    de: (TEAM_TEXT_MAX_CHARS) => `Der Text ist zu lang (höchstens ${TEAM_TEXT_MAX_CHARS} Zeichen).`,
    en: (TEAM_TEXT_MAX_CHARS) => `The text is too long (${TEAM_TEXT_MAX_CHARS} characters at most).`,
  },
  pokemonListMissingTextKept: {
    de: 'Die Pokémon-Liste fehlt (keine Verbindung zum Datendienst): ohne sie lassen sich keine Pokémon finden. Der Text bleibt hier stehen.',
    en: 'The Pokémon list is missing (no connection to the data service): without it no Pokémon can be found. The text stays here.',
  },
};

export const TEAM_TEXTS = {
  de: {
    eyebrow: 'TEAMVERWALTUNG',
    namePlaceholder: 'Mein Team',
    cloudSave: 'Im Konto speichern',
    formNote:
      '„Lokal speichern“ speichert das Team in dieser Anwendung auf diesem Gerät. „Im Konto speichern“ speichert das Team in deinem Account, wenn du eingeloggt bist.',
    account: 'Account-Teams',
    local: 'Lokale Teams',
  },
  en: {
    eyebrow: 'TEAM MANAGEMENT',
    namePlaceholder: 'My Team',
    cloudSave: 'Save to Account',
    formNote:
      '“Save Locally” stores the team in this app on this device. “Save to Account” stores the team in your account when you are signed in.',
    account: 'Account Teams',
    local: 'Local Teams',
  },
};

export const RANDOMIZER_TEXTS = {
  de: {
    loading: 'Team wird erstellt …',
    failed: 'Das Team konnte nicht erstellt werden. Bitte versuche es erneut.',
    toBuilder: 'In den Team-Builder übernehmen',
    teamName: 'Zufallsteam',
    confirm: 'Das Team im Team-Builder hat ungespeicherte Änderungen. Durch das Team des Randomizers ersetzen?',
    taken: 'Team aus dem Randomizer übernommen. Speichere es, um es zu behalten.',
    takeFailed: 'Das Team konnte nicht in den Team-Builder übernommen werden.',
  },
  en: {
    loading: 'Creating team …',
    failed: 'The team could not be created. Please try again.',
    toBuilder: 'Open in team builder',
    teamName: 'Random team',
    confirm: 'The team in the builder has unsaved changes. Replace it with the randomizer’s team?',
    taken: 'Team taken over from the randomizer. Save it to keep it.',
    takeFailed: 'The team could not be opened in the team builder.',
  },
};

export const LINK_TEXTS = {
  de: {
    title: 'Team-Link laden',
    text: 'Füge einen geteilten Team-Link ein. Das geladene Team ersetzt die aktuelle Team-Builder-Auswahl.',
    label: 'Team-Link',
    cancel: 'Abbrechen',
    load: 'Laden',
  },
  en: {
    title: 'Load team link',
    text: 'Paste a shared team link. The loaded team will replace the current Team Builder selection.',
    label: 'Team link',
    cancel: 'Cancel',
    load: 'Load',
  },
};

export const DIALOG_TEXTS = {
  de: {
    importTitle: 'Team als Text importieren',
    importHint: 'Füge ein Team im Textformat der Kampfsimulatoren ein (z. B. aus Pokémon Showdown). Es ersetzt das aktuelle Team.',
    exportTitle: 'Team als Text',
    exportHint: 'Dieses Team im Textformat der Kampfsimulatoren, mit Statuswertpunkten in der EVs-Zeile.',
    apply: 'Importieren',
    copy: 'Kopieren',
    close: 'Schließen',
    copied: 'In die Zwischenablage kopiert.',
    copyFailed: 'Kopieren nicht möglich: bitte den Text markieren und kopieren.',
  },
  en: {
    importTitle: 'Import team as text',
    importHint: 'Paste a team in the battle simulators’ text format (for example from Pokémon Showdown). It replaces the current team.',
    exportTitle: 'Team as text',
    exportHint: 'This team in the battle simulators’ text format, with Stat Points on the EVs line.',
    apply: 'Import',
    copy: 'Copy',
    close: 'Close',
    copied: 'Copied to clipboard.',
    copyFailed: 'Copying is not possible: please select the text and copy it.',
  },
};

export const TABLE_MISSING = {
  de: 'Die Tabelle „saved_teams“ ist noch nicht eingerichtet. Bitte führe zuerst die SQL-Datei SUPABASE_TEAMS_SETUP.sql in Supabase aus.',
  en: 'The saved_teams table is not set up yet. Run the SQL from SUPABASE_TEAMS_SETUP.sql in Supabase first.',
};

export const ACCESS_BLOCKED = {
  de: 'Supabase hat den Zugriff blockiert. Bitte prüfe die RLS-Regeln aus der Setup-SQL-Datei.',
  en: 'Supabase blocked access. Please check the RLS policies from the setup SQL.',
};

export const TOO_LARGE = {
  de: 'Dieses Team ist zu groß für das Konto (höchstens 256 KiB). Bitte nutze stattdessen „Exportieren“.',
  en: 'This team is too large for the account (256 KiB at most). Please use Export instead.',
};

export const NAME_TOO_LONG = {
  de: 'Der Teamname ist zu lang (höchstens 60 Zeichen).',
  en: 'The team name is too long (60 characters at most).',
};

export const ACCOUNT_FULL = {
  de: 'In deinem Konto sind schon 100 Teams (höchstens 100). Bitte lösche zuerst ein Konto-Team.',
  en: 'Your account already holds 100 teams (100 at most). Please delete an account team first.',
};

export const UNEXPECTED = { de: 'Ein unerwarteter Fehler ist aufgetreten.', en: 'An unexpected error occurred.' };

export const teamsText = dictionary(TEXTS);
