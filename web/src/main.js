// Entry of the application logic: the page elements exist when this script runs.
import { init } from './frame/init.js';

init();
