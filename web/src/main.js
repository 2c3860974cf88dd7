// Entry of the application logic: the page elements exist when this script runs.
import { init } from './frame/init.js';

// Start-up marks (`startup:…`) time each step; `corvantis --report-load` prints them.
performance.mark('startup:app-evaluated');
init();
