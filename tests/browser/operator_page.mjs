// The stand-in's operator page in a real browser (headless Chromium): every control is driven
// once and what it changed is read back from the stand-in; a refused input shows its reason
// beside its form with the typed values kept; the page never reloads; axe-core finds nothing
// critical or serious; at a phone's width nothing runs off the screen. Screenshots at 1280 and
// 390 pixels wide (the wide one after every action) land in OUT_DIR. Exit 77 (skipped) where the machine has no Chromium.
// Usage: node operator_page.mjs SERVER_BINARY OUT_DIR
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const [serverBinary, outDir] = process.argv.slice(2);
const skipped = 77;

function onPath(name) {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, name);
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  return null;
}

const browserPath = onPath('chromium');
if (!browserPath) {
  console.log('SKIPPED: no chromium on PATH (scripts/setup installs it)');
  process.exit(skipped);
}
let chromium, axe;
try {
  ({ chromium } = await import('playwright-core'));
  axe = (await import('axe-core')).default;
} catch {
  console.log('SKIPPED: playwright-core and axe-core are not installed (scripts/setup installs them)');
  process.exit(skipped);
}

const work = mkdtempSync(path.join(tmpdir(), 'zolbi-operator-page-'));
const failures = [];
let passed = 0;
function check(ok, what) {
  if (ok) passed += 1;
  else failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

function startServer() {
  const server = spawn(serverBinary, ['--port', '0', '--data', path.join(work, 'server.db'),
                                      '--schedule', 'off'], { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error('the stand-in did not start')), 20000);
    const read = (chunk) => {
      seen += chunk;
      const address = seen.match(/http:\/\/127\.0\.0\.1:\d+/);
      if (address) {
        clearTimeout(timer);
        resolve({ server, address: address[0] });
      }
    };
    server.stdout.on('data', read);
    server.stderr.on('data', read);
    server.on('exit', () => reject(new Error('the stand-in stopped: ' + seen)));
  });
}

const { server, address } = await startServer();
const state = async () => (await fetch(address + '/admin/api/state')).json();
const served = async (p) => (await fetch(address + p)).json();

const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid() === 0) flags.push('--no-sandbox');
const context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
  executablePath: browserPath, headless: true, args: flags, viewport: { width: 1280, height: 900 },
});

try {
  const page = context.pages()[0] || await context.newPage();
  let answerDialog = 'accept';
  page.on('dialog', (dialog) => (answerDialog === 'accept' ? dialog.accept() : dialog.dismiss()));
  await page.goto(address + '/admin');
  await page.evaluate(() => { window.stayedOnPage = true; });

  // Submits a form by one of its buttons and gives the outcome written beside it.
  async function act(formSelector, buttonText, fill = {}) {
    const form = page.locator(formSelector).filter({ has: page.getByRole('button', { name: buttonText, exact: true }) }).first();
    for (const [name, value] of Object.entries(fill)) {
      const box = form.locator(`[name="${name}"]`);
      if ((await box.evaluate((e) => e.tagName)) === 'SELECT') await box.selectOption(value);
      else await box.fill(value);
    }
    const outcome = form.locator('.outcome');
    await outcome.evaluate((e) => { e.textContent = ''; });
    await form.getByRole('button', { name: buttonText, exact: true }).click();
    await page.waitForFunction((e) => e.textContent && !e.textContent.endsWith('…'),
                               await outcome.elementHandle());
    return { text: await outcome.textContent(), form };
  }
  const done = (o) => o.text.startsWith('Done');
  const refused = (o, words) => o.text.startsWith('Refused') && o.text.includes(words);

  // Controls come before the state, which is folded.
  const order = await page.evaluate(() => {
    const first = document.querySelector('form').getBoundingClientRect().top;
    const served = document.getElementById('served');
    return { first, foldedState: !served.open };
  });
  check(order.first < 400 && order.foldedState, 'the controls open the page and the state is folded');

  await page.addScriptTag({ content: axe.source });
  const findings = await page.evaluate(async () => (await axe.run()).violations
    .filter((v) => v.impact === 'critical' || v.impact === 'serious').map((v) => v.id));
  check(findings.length === 0, `axe-core finds nothing critical or serious (${findings.join(', ')})`);

  check(done(await act('form[data-action="test-mode"]', 'Test mode on')) &&
        (await served('/app/dataversion/list')).mode === 'T', 'test mode on');
  check(done(await act('form[data-action="test-mode"]', 'Test mode off')) &&
        (await served('/app/dataversion/list')).mode === 'F', 'test mode off');
  check(done(await act('form[data-action="share-login"]', 'Set the photo share login', { outcome: 'cancel' })) &&
        (await state()).share_login === 'cancel', 'the photo share login');
  check(done(await act('form[data-action="share-post"]', "Set the photo post's answer", { answer: 'error' })) &&
        (await state()).share_post === 'error', "the photo post's answer");
  const push = await act('form[data-action="push"]', 'Send a push', { title: '新消息', message: '快來看' });
  check(done(push) && push.text.includes('"queued"'), 'a push, with the count queued');

  const wrongAnswer = await act('form[data-action="quiz"]', 'Publish a new quiz event', { name: '猜一猜', answer: '9' });
  check(refused(wrongAnswer, 'answer') &&
        await wrongAnswer.form.locator('[name="answer"]').inputValue() === '9' &&
        await wrongAnswer.form.locator('[name="name"]').inputValue() === '猜一猜',
        'a quiz answer of 9 is refused beside its form, the typed values kept');
  const closesFirst = await act('form[data-action="quiz"]', 'Publish a new quiz event',
                                { answer: '2', start_time: 'now+2d', end_time: 'now+1d' });
  check(refused(closesFirst, 'end_time'), 'a quiz closing before it opens is refused');
  const quiz = await act('form[data-action="quiz"]', 'Publish a new quiz event', { start_time: '', end_time: '' });
  check(done(quiz) && quiz.text.includes('checkIn_id') &&
        (await served('/app/checkIn/content')).answer === '2', 'a new quiz event, with its checkIn_id');

  const news = await act('form[data-action="news-version"]', 'Bump the news version');
  check(done(news) && news.text.includes('news_version'), 'the news version, with the new one');
  check(done(await act('form[data-action="activity"]', 'Change the theme activity', { name: '夏日祭' })) &&
        (await served('/app/activity/list')).name === '夏日祭', 'the theme activity');
  answerDialog = 'dismiss';
  const kept = await act('form[data-action="activity-remove"]', 'Remove the theme activity');
  check(kept.text.startsWith('Nothing') && (await served('/app/activity/list')).name === '夏日祭',
        'a dismissed confirm removes nothing');
  answerDialog = 'accept';
  check(done(await act('form[data-action="activity-remove"]', 'Remove the theme activity')) &&
        (await served('/app/activity/list')).name === undefined, 'the activity removed after a confirm');

  const list = '[{"id": "9", "name": "新節目", "image": "/pictures/video_1.png"}]';
  check(done(await act('form[data-action="video-list"]', 'Replace a video list', { level: 'first', list })) &&
        (await served('/app/video/first/list'))[0]?.name === '新節目', 'a video list replaced');

  check(done(await act('form[data-action="schedule"]', 'Announce this broadcast week')) &&
        (await state()).schedule === 'automatic', 'this broadcast week');
  check(done(await act('form[data-action="schedule"]', 'Announce no schedule')) &&
        (await state()).schedule === 'off', 'no schedule');
  check(done(await act('form[data-action="schedule"]', 'Announce a broken schedule')) &&
        (await state()).schedule === 'fixed', 'the deliberate broken week, a named button');
  check(refused(await act('form[data-action="schedule"]', 'Announce this week', { premiere_time: 'garbage' }),
                'premiere_time'), 'a premiere of "garbage" is refused');
  const week = await act('form[data-action="schedule"]', 'Announce this week',
                         { premiere_time: 'now+1d', rebroadcast1_time: 'now+2d', rebroadcast2_time: 'now+3d' });
  check(done(week) && week.text.includes('premiere_time'), "an operator's week");

  check(refused(await act('form[data-action="fault"]', 'Inject a fault',
                          { path: '/app/checkin/content', kind: 'delay', ms: '500' }), '/app/checkIn/content'),
        'a fault path of another case is refused, naming the right one');
  check(refused(await act('form[data-action="fault"]', 'Inject a fault',
                          { path: '/app/checkIn/content', ms: 'abc' }), 'ms'),
        'a fault of ms=abc is refused');
  check(done(await act('form[data-action="fault"]', 'Inject a fault', { ms: '500' })) &&
        (await state()).faults['/app/checkIn/content']?.ms === 500, 'a fault injected');
  check(done(await act('form[data-action="fault"]', 'Inject a fault',
                       { kind: 'redirect', status: '302', text: 'localhost' })) &&
        (await state()).faults['/app/checkIn/content']?.kind === 'redirect', 'a redirect fault injected');
  check(done(await act('form[data-action="fault-clear"]', 'Clear faults')) &&
        Object.keys((await state()).faults).length === 0, 'faults cleared');
  check(done(await act('form[data-action="reset"]', 'Reset to the content folder')) &&
        (await state()).schedule === 'off', 'reset after a confirm');

  check(await page.evaluate(() => window.stayedOnPage === true), 'no action reloaded the page');
  await page.screenshot({ path: path.join(outDir, 'operator_page_1280.png'), fullPage: true });
  check(await page.evaluate(() => document.getElementById('served').textContent.includes('"schedule"')),
        'the state part is renewed in place');

  await page.setViewportSize({ width: 390, height: 844 });
  await page.goto(address + '/admin');
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth);
  check(overflow <= 390, `nothing runs off a phone's width (${overflow} px wide)`);
  const besides = await page.evaluate(() => {
    const label = document.querySelector('label[for="quiz-name"]').getBoundingClientRect();
    const box = document.getElementById('quiz-name').getBoundingClientRect();
    return Math.abs(label.top - box.top) < 20 && label.right <= box.left;
  });
  check(besides, "at a phone's width a label stands beside its box");
  await page.screenshot({ path: path.join(outDir, 'operator_page_390.png'), fullPage: true });
} finally {
  await context.close();
  server.kill();
  rmSync(work, { recursive: true, force: true });
}

console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
