// The operator page's script, served at /admin/page.js: each form goes to the JSON API, which
// checks every argument, and its outcome is written beside the form (what changed, with the
// API's answer, or the refusal), the typed values kept and the page where the tester was; the
// state part is then read again. Reset and remove ask first. Without the script the forms still
// post and the page comes back.

#include "server/internal/admin_view.h"

namespace server {

const char* adminPageScript() {
  return R"js('use strict';

function describe(answer) {
  const shown = JSON.stringify(answer);
  return shown === '{}' ? '' : ' The stand-in answered ' + shown + '.';
}

async function renewState() {
  const page = await fetch('/admin');
  const fresh = new DOMParser().parseFromString(await page.text(), 'text/html');
  const old = document.getElementById('state');
  const next = fresh.getElementById('state');
  if (!old || !next) return;
  // Folds the tester opened stay open.
  const open = [...old.querySelectorAll('details')].map((d) => d.open);
  next.querySelectorAll('details').forEach((d, i) => { d.open = open[i] || false; });
  old.replaceWith(document.adoptNode(next));
}

async function send(form, submitter) {
  const outcome = form.querySelector('.outcome');
  if (form.dataset.confirm && !window.confirm(form.dataset.confirm)) {
    outcome.className = 'outcome';
    outcome.textContent = 'Nothing was done.';
    return;
  }
  const body = new URLSearchParams(new FormData(form, submitter));
  const label = (submitter || form.querySelector('button')).textContent;
  outcome.className = 'outcome';
  outcome.textContent = label + '…';
  try {
    const response = await fetch('/admin/api/' + form.dataset.action, { method: 'POST', body });
    const answer = await response.json().catch(() => ({}));
    if (!response.ok) {
      outcome.className = 'outcome error';
      outcome.textContent = 'Refused: ' + (answer.error || 'status ' + response.status) + '.';
      return;
    }
    outcome.className = 'outcome done';
    outcome.textContent = 'Done at ' + new Date().toLocaleTimeString() + ': ' + label + '.' +
      describe(answer);
    await renewState();
  } catch (error) {
    outcome.className = 'outcome error';
    outcome.textContent = 'The stand-in did not answer: ' + error.message;
  }
}

document.addEventListener('DOMContentLoaded', () => {
  document.querySelectorAll('form[data-action]').forEach((form) => {
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      send(form, event.submitter);
    });
  });
});
)js";
}

}  // namespace server
