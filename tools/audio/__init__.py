"""Sound synthesis for Zorvek's art scripts."""
