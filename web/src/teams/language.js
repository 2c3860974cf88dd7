// The team pages' share of applying the interface language: the My Teams label and the
// team-link dialog early in the pass, then the builder's and the lists' texts.
import { onLanguage } from '../i18n/apply.js';
import { inLang } from '../i18n/lang.js';
import { byId, setPlaceholder, setText } from '../ui/dom.js';
import { applyTeamLinkDialogLanguage } from './share.js';
import { TEAM_TEXTS } from './texts.js';

function applyEarlyTeamTexts(lang) {
  setText(byId('myTeamsEyebrow'), inLang(TEAM_TEXTS, lang).eyebrow);
  applyTeamLinkDialogLanguage();
}

function applyTeamTexts(lang) {
  const L = inLang(TEAM_TEXTS, lang);
  setPlaceholder('teamBuilderName', L.namePlaceholder);
  setText(byId('teamBuilderCloudSave'), L.cloudSave);
  setText(byId('teamBuilderFormNote'), L.formNote);
  for (const id of ['myTeamsSource', 'recentTeamsSource']) {
    const select = /** @type {HTMLSelectElement|null} */ (byId(id));
    if (!select) continue;
    for (const option of select.options) {
      if (option.value === 'account') option.textContent = L.account;
      if (option.value === 'local') option.textContent = L.local;
    }
  }
}

onLanguage('first', applyEarlyTeamTexts);
onLanguage('teams', applyTeamTexts);
