"""Drawing helpers and sprite definitions for Zorvek's art scripts."""
